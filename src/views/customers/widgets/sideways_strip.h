#pragma once

#include <QScrollArea>

// A band that is as tall as its content and scrolls only sideways: the content is given at
// least `minimumContentWidth`, or the whole width when that is more.
class SidewaysStrip : public QScrollArea {
    Q_OBJECT
public:
    SidewaysStrip(QWidget* content, int minimumContentWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight() const;
    int m_minimumContentWidth;
};

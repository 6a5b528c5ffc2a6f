#pragma once

#include <QScrollArea>

// A sideways-scrolling area whose content is at least `minimumContentWidth` wide (wider when the
// area is) and as high as the content wants at that width; the area itself takes that height, so
// it can sit in a page that scrolls up and down.
class WideScrollArea : public QScrollArea {
    Q_OBJECT
public:
    WideScrollArea(QWidget* content, int minimumContentWidth, QWidget* parent = nullptr);

    // Puts `content` in place of the current one (which is deleted), keeping the scroll position.
    void setContent(QWidget* content);
    int contentWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    int contentHeight(int width) const;

    int m_minimumWidth;
    bool m_fitting = false;
};

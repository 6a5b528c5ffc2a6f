#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A small turning arc: the loading indicator of lists and pictures. It turns only while shown.
class LoadingSpinner : public QWidget {
    Q_OBJECT
public:
    explicit LoadingSpinner(int size = 28, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    QColor m_color;
    int m_angle = 0;
};

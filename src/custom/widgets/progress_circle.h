#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QTimer;

// A small turning arc that says "loading", by default 28 pixels square in the brand colour: the
// lists' loading indicator. It turns only while shown.
class ProgressCircle : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCircle(QWidget* parent = nullptr);
    explicit ProgressCircle(int size, const QColor& color = QColor::fromRgba(0xFF0635D1),
                            QWidget* parent = nullptr);

    int angle() const { return m_angle; }
    // The arc at a turn of `angle` degrees as an icon of `size` logical pixels (menus, buttons).
    static QIcon icon(int angle, const QColor& color, int size);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    QColor m_color;
    int m_angle = 0;
};

#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

// The three-dot (horizontal) button at the end of a table row, 34 square. Where the pointer
// went down is kept until the tap completes; `tapped` carries that point (global coordinates).
// A press released outside the button does nothing. Enter or Space taps it at its centre.
class MoreButton : public QWidget {
    Q_OBJECT
public:
    explicit MoreButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {34, 34}; }

Q_SIGNALS:
    void tapped(const QPoint& globalPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QPoint> m_down;
};

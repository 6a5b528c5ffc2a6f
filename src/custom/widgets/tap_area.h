#pragma once

#include <QWidget>

class QKeyEvent;
class QMouseEvent;

// A drawn control that acts as one button: a left click released inside it, or Return, Enter or
// Space while it has the focus, taps it (tapped()), while isTappable() says it may be tapped.
class TapArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void tapped();

protected:
    virtual bool isTappable() const { return true; }
    // Whether `key` taps the area (Return, Enter and Space).
    virtual bool isTapKey(int key) const;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

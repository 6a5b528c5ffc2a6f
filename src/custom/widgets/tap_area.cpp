/*
 * Turns mouse releases and key presses into tapped(): a handler that taps returns with the event
 * accepted, and any other event goes to QWidget, which by default leaves it to the parent.
 */
#include "custom/widgets/tap_area.h"

#include <QKeyEvent>
#include <QMouseEvent>

bool TapArea::isTapKey(int key) const {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
    if (isTappable() && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TapArea::keyPressEvent(QKeyEvent* event) {
    if (isTappable() && isTapKey(event->key())) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

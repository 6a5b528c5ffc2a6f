#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

void WindowInput::turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                              Qt::KeyboardModifiers modifiers) {
    QWindow* handle = window->windowHandle();
    Q_ASSERT(handle);
    QWindowSystemInterface::handleWheelEvent(handle, QPointF(inWindow),
                                             QPointF(window->mapToGlobal(inWindow)), QPoint(),
                                             angleDelta, modifiers);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

void WindowInput::turnWheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    QWidget* top = target->window();
    turnWheelAt(top, target->mapTo(top, target->rect().center()), angleDelta, modifiers);
}

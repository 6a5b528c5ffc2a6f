#pragma once

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

// Turns the mouse wheel over `widget` the way the window system does: the turn enters at the
// window, and Qt itself finds the widget under the pointer and passes the turn on to whatever
// scrolls there. `notches` above 0 turn it towards the top of the page, below 0 towards the
// bottom. Returns false when the window has no native window to receive it.
inline bool turnWheel(QWidget* widget, int notches,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window) return false;
    const QPoint centre = widget->rect().center();
    QWindowSystemInterface::handleWheelEvent(window, QPointF(widget->mapTo(top, centre)),
                                             QPointF(widget->mapToGlobal(centre)), QPoint(),
                                             QPoint(0, 120 * notches), modifiers);
    QWindowSystemInterface::flushWindowSystemEvents();
    return true;
}

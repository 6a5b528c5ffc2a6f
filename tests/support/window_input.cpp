#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

void WindowInput::turnWheel(QWidget* target, QPoint angleDelta) {
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    Q_ASSERT(window);
    const QPoint centre = target->rect().center();
    const QPointF inWindow = target->mapTo(top, centre);
    const QPointF global = target->mapToGlobal(centre);
    QWindowSystemInterface::handleWheelEvent(window, inWindow, global, QPoint(), angleDelta);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

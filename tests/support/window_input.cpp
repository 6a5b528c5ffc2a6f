#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
QWindow* handleOf(QWidget* widget) {
    QWindow* handle = widget->window()->windowHandle();
    Q_ASSERT(handle);
    return handle;
}

void deliver() {
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}
}  // namespace

void WindowInput::turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                              Qt::KeyboardModifiers modifiers) {
    QWindow* handle = window->windowHandle();
    Q_ASSERT(handle);
    QWindowSystemInterface::handleWheelEvent(handle, QPointF(inWindow),
                                             QPointF(window->mapToGlobal(inWindow)), QPoint(),
                                             angleDelta, modifiers);
    deliver();
}

void WindowInput::turnWheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    QWidget* top = target->window();
    turnWheelAt(top, target->mapTo(top, target->rect().center()), angleDelta, modifiers);
}

void WindowInput::click(QWidget* target, QPoint inTarget) {
    QWidget* top = target->window();
    QTest::mouseClick(handleOf(target), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, inTarget));
    deliver();
}

void WindowInput::click(QWidget* target) { click(target, target->rect().center()); }

void WindowInput::pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(handleOf(window), Qt::Key(key), modifiers);
    deliver();
}

void WindowInput::type(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(handleOf(window), c.toLatin1());
        deliver();
    }
}

bool WindowInput::tabTo(QWidget* target, int most) {
    for (int i = 0; i < most && !target->hasFocus(); ++i) pressKey(target->window(), Qt::Key_Tab);
    return target->hasFocus();
}

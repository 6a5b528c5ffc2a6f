#pragma once

#include <QPoint>

class QWidget;

// Input delivered as the window system delivers it: the event enters at the window, so that Qt's
// own handling (the keyboard focus a wheel gives, routing to the widget under the pointer,
// propagation to its parents) runs before the program sees it. An event sent straight to a
// widget skips all of that.
namespace WindowInput {

// One turn of the mouse wheel (`angleDelta`, 120 per notch; negative y scrolls down) with the
// pointer at `inWindow` of `window` (a top-level widget), handled before this returns.
void turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The same with the pointer at the centre of `target`.
void turnWheel(QWidget* target, QPoint angleDelta,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace WindowInput

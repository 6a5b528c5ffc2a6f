#pragma once

#include <QPoint>

class QWidget;

// Input delivered as the window system delivers it: the event enters at the window, so that Qt's
// own handling (the keyboard focus a wheel gives, routing to the widget under the pointer,
// propagation to its parents) runs before the program sees it. An event sent straight to a
// widget skips all of that.
namespace WindowInput {

// One notch of the mouse wheel (`angleDelta`, 120 per notch; negative y scrolls down) with the
// pointer at the centre of `target`, handled before this returns.
void turnWheel(QWidget* target, QPoint angleDelta);

}  // namespace WindowInput

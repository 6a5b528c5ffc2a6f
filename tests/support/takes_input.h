#pragma once

#include "support/await_task.h"
#include "support/settle.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWidget>

// Whether a control takes a person's press now, and a press that waits until it does. A click
// sent to a control that does not take input yet (still disabled by the step before, under a
// dialog's barrier or a notice, in a window that is not active, behind a menu that is open) lands
// elsewhere or nowhere, and what the test then waits for may already hold: a press waits until
// the control takes it.
namespace TakesInput {

// `target` is shown and enabled in the active window, no menu or window of its own stands over
// it, and the point `at` of it is where a click lands on it (nothing drawn over it there).
inline bool now(const QWidget* target, QPoint at) {
    if (!target || !target->isVisible() || !target->isEnabled()) return false;
    QWidget* top = target->window();
    if (!top->isActiveWindow()) return false;
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != top) return false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != top) return false;
    const QPoint inTop = target->mapTo(top, at);
    if (!top->rect().contains(inTop)) return false;
    const QWidget* hit = top->childAt(inTop);
    return hit && (hit == target || target->isAncestorOf(hit));
}

inline bool now(const QWidget* target) {
    return target && now(target, target->rect().center());
}

// Waits until `target` takes input at its centre, the layouts settled first; false when it does
// not in time.
inline bool wait(const QWidget* target) {
    TestLayout::settle();
    return waitUntil([target] { return now(target); });
}

// Waits until `target` takes input at `at`, then clicks it there through the window. True when
// the click was made on it while it took input (a button: when it was clicked); false, without a
// click, when it did not take input in time or went meanwhile.
inline bool click(QWidget* target, QPoint at) {
    const QPointer<QWidget> control(target);
    if (!waitUntil([&] { return !control || now(control, at); }) || !control) return false;
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button) {
        WindowInput::click(target, at);
        return true;
    }
    bool clicked = false;
    const QMetaObject::Connection seen =
        QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    WindowInput::click(target, at);
    QObject::disconnect(seen);
    return clicked;
}

inline bool click(QWidget* target) {
    return target && click(target, target->rect().center());
}

}  // namespace TakesInput

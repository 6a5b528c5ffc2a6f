#pragma once

#include "platform/widgets/dialog_host.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/window_input.h"

#include <QWidget>

// Whether `target` takes a press now, as a person's press would reach it: laid out, shown whole,
// enabled, in the active window, with no dialog's barrier over it (or inside the dialog on top).
// Waits for it; false when it does not come in time.
inline bool takesInput(QWidget* target) {
    TestLayout::settle();
    return waitUntil([target] {
        if (!target || !target->isVisible() || !target->isEnabled() ||
            !target->window()->isActiveWindow() || !WindowInput::wholeInView(target))
            return false;
        QWidget* top = DialogHost::topContent();
        return !top || top == target || top->isAncestorOf(target);
    });
}

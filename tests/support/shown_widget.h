#pragma once

#include "support/await_task.h"

#include <QWidget>

// The last visible `T` inside `window` (the variant its page shows for the window's width), once
// one shows; null when none shows in time.
template <class T>
T* shownWidget(QWidget* window) {
    T* found = nullptr;
    waitUntil([&] {
        found = nullptr;
        for (T* candidate : window->findChildren<T*>())
            if (candidate->isVisible()) found = candidate;
        return found != nullptr;
    });
    return found;
}

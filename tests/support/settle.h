#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace TestLayout {

// Runs the posted layout requests and what they set off, three rounds deep: a layout that lays
// out others has settled before a test reads sizes and places. Every posted event runs in the
// order it was posted, as the event loop runs them: a layout run ahead of the queued calls posted
// before it (the showing of widgets just added to a layout) lays out what the program never shows.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The first shown `T` inside `in` (named `name` when given), or null.
template <class T>
T* visible(QWidget* in, const QString& name = {}) {
    for (T* w : in->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace TestLayout

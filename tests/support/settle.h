#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace TestLayout {

// Runs the posted layout requests and what they set off, three rounds deep: a layout that lays
// out others has settled before a test reads sizes and places.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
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

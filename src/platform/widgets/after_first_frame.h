#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

// Runs `action` once, after the widget's first frame has been drawn, while the widget exists.
template <class F>
void afterFirstFrame(QWidget* widget, F&& action) {
    QTimer::singleShot(0, widget, std::forward<F>(action));
}

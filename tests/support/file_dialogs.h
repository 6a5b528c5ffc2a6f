#pragma once

#include "support/await_task.h"

#include <QApplication>
#include <QFileDialog>

// The file dialog that shows now, once it does (null when none shows in time).
inline QFileDialog* shownFileDialog() {
    QFileDialog* found = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog && dialog->isVisible()) found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

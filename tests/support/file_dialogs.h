#pragma once

#include "support/await_task.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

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

// Opens `path` in `dialog` as a person does: its folder, its name in the dialog's name field, then
// Open. (The dialog's own selectFile() leaves that field as it is while the field has the keyboard
// focus, which it has as soon as the dialog is the active window: the name would be lost.)
inline bool openInFileDialog(QFileDialog* dialog, const QString& path) {
    const QFileInfo info(path);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return false;
    dialog->setDirectory(info.absolutePath());
    name->setText(info.fileName());
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

#pragma once

#include "custom/widgets/confirm_action_dialog.h"
#include "platform/widgets/dialog_host.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// How many timers run on `widget`, on anything inside it, or on the widgets it sits in. None
// means that nothing of its own or of its host closes it when a time is up: what it shows stays
// however long the user looks away, with no need to wait that long in a test.
inline int timersAround(QWidget* widget) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!widget || !dispatcher) return 0;
    qsizetype count = 0;
    for (QObject* o : widget->findChildren<QObject*>())
        count += dispatcher->registeredTimers(o).size();
    for (QObject* o = widget; o; o = o->parent()) count += dispatcher->registeredTimers(o).size();
    return int(count);
}

// The message of the dialog on top when it is one that stays until the user dismisses it: the
// kit's dialog with its one button "OK" and no timer around it. Empty otherwise.
inline QString lastingMessage() {
    auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
    if (!dialog || dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel")))
        return {};
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogConfirm"));
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"));
    if (!ok || ok->text() != QStringLiteral("OK") || !message || timersAround(dialog) > 0)
        return {};
    return message->text();
}

#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DialogHandle;

// The tick badge at the top of the success dialog: two pale green discs behind the tick image,
// 92 by 92.
QWidget* successIcon(QWidget* parent = nullptr);

// Opens the success message of a save: the tick badge, the title, the message, and two buttons
// of equal width. The primary button (brand blue, its label shrunk to fit one line) runs
// `onPrimary` and does not close the dialog by itself: the action closes it first
// (DialogHost::closeTop()). The secondary button runs `onSecondaryTap`, or just closes the
// dialog when none is given. A tap outside leaves the dialog open; Escape, the back action,
// presses the secondary button.
// Returns at once, without waiting for the dialog to close.
//
// Object names: "successDialog", "successDialogTitle", "successDialogMessage",
// "successDialogPrimary", "successDialogSecondary".
DialogHandle* showSuccessDialog(const QString& title, const QString& message, const QString& primaryText,
                                std::function<void()> onPrimary, std::function<void()> onSecondaryTap = {},
                                const QString& secondaryText = QStringLiteral("Close"));

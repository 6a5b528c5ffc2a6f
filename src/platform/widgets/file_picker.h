#pragma once

#include "platform/user_questions.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>

class QFileDialog;
#include <optional>

// The system's file-open dialog, opened without blocking: the caller awaits the chosen paths.
// Tests replace the dialog with a hook that answers at once.
class FilePicker {
public:
    using Options = FileOpenChoice;

    // The chosen local paths; empty when the dialog was cancelled.
    static QCoro::Task<QStringList> open(Options options);

    // Opens `dialog` without blocking and resumes with its selected files once it is accepted;
    // empty when it is rejected, closed or destroyed. The wait does not depend on the dialog
    // object, which may delete itself on close.
    static QCoro::Task<QStringList> run(QFileDialog* dialog);

    // The filter line the dialog is given, e.g. "Images (*.jpg *.JPG *.png *.PNG)".
    static QString nameFilter(const Options& options);

    // Tests: answers every open() with the hook's result instead of showing a dialog. The hook
    // may throw to stand for a failing dialog. An empty function restores the real dialog.
    using Hook = std::function<QStringList(const Options&)>;
    static void setTestHook(Hook hook);
    // The options of the last open() (tests).
    static std::optional<Options> lastOptions();
};

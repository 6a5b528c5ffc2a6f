#pragma once

#include "platform/user_questions.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// The system's file-save dialog, opened without blocking: the caller awaits the chosen path.
// Tests replace the dialog with a hook that answers at once.
class SaveFileDialog {
public:
    using Options = FileSaveChoice;

    // The chosen path; empty when the dialog was cancelled.
    static QCoro::Task<QString> choose(Options options);

    // Tests: answers every choose() with the hook's result instead of showing a dialog. An
    // empty function restores the real dialog.
    using Hook = std::function<QString(const Options&)>;
    static void setTestHook(Hook hook);
    static std::optional<Options> lastOptions();
};

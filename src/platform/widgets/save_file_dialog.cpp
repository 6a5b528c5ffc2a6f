/*
 * Asks for a path to save to, from the test hook if one is set, otherwise from a file dialog
 * awaited through FilePicker. Each request's options are recorded before either answers, so
 * lastOptions() can return them afterwards.
 */
#include "platform/widgets/save_file_dialog.h"

#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"

#include <QFileDialog>

namespace {
SaveFileDialog::Hook& saveHook() {
    static SaveFileDialog::Hook h;
    return h;
}

std::optional<SaveFileDialog::Options>& lastSaved() {
    static std::optional<SaveFileDialog::Options> o;
    return o;
}
}  // namespace

QCoro::Task<QString> SaveFileDialog::choose(Options options) {
    lastSaved() = options;
    // The hook's answer ends the coroutine before any dialog is created.
    if (saveHook()) co_return saveHook()(options);

    auto* dialog = new QFileDialog(Navigator::instance().window(), options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.nameFilter.isEmpty()) dialog->setNameFilter(options.nameFilter);
    if (!options.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(options.defaultSuffix);
    if (!options.suggestedPath.isEmpty()) dialog->selectFile(options.suggestedPath);
    const QStringList chosen = co_await FilePicker::run(dialog);
    // value(0) gives an empty string for an empty list, so having chosen nothing needs no case of
    // its own.
    co_return chosen.value(0);
}

void SaveFileDialog::setTestHook(Hook h) { saveHook() = std::move(h); }

std::optional<SaveFileDialog::Options> SaveFileDialog::lastOptions() { return lastSaved(); }

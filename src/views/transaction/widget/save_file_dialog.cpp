/*
 * Asks for a path to save to and returns it from a coroutine, or an empty string when the dialog
 * is cancelled. A hook, when set, answers in place of the dialog.
 */
#include "views/transaction/widget/save_file_dialog.h"

#include "platform/widgets/navigator.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

#include <memory>

namespace {
SaveFileDialog::Hook& hook() {
    static SaveFileDialog::Hook h;
    return h;
}

std::optional<SaveFileDialog::Options>& last() {
    static std::optional<SaveFileDialog::Options> o;
    return o;
}
}  // namespace

QCoro::Task<QString> SaveFileDialog::choose(Options options) {
    // Recorded before the hook is tried, so `lastOptions()` reports the request on both paths.
    last() = options;
    if (hook()) co_return hook()(options);

    QPointer<QFileDialog> dialog = new QFileDialog(Navigator::instance().window(), options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!options.nameFilter.isEmpty()) dialog->setNameFilter(options.nameFilter);
    if (!options.defaultSuffix.isEmpty()) dialog->setDefaultSuffix(options.defaultSuffix);
    if (!options.suggestedPath.isEmpty()) dialog->selectFile(options.suggestedPath);
    // The dialog deletes itself on closing, so the path lives in shared storage that the handler
    // and the coroutine both hold, and not in the dialog.
    auto chosen = std::make_shared<QString>();
    QObject::connect(dialog.data(), &QFileDialog::fileSelected, dialog.data(),
                     [chosen](const QString& file) { *chosen = file; });
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (result != QDialog::Accepted) co_return QString();
    co_return *chosen;
}

void SaveFileDialog::setTestHook(Hook h) { hook() = std::move(h); }

std::optional<SaveFileDialog::Options> SaveFileDialog::lastOptions() { return last(); }

/*
 * Lets the user choose files in a window-modal QFileDialog and gives the paths to the awaiting
 * coroutine. open() records the options, lets the test hook answer if one is set, and otherwise
 * builds the dialog and passes it to run(). run() ties both ways the dialog can end to one pending
 * result, shows the dialog, then awaits that result. The hook and the last options are static
 * state shared by all calls.
 */
#include "platform/widgets/file_picker.h"

#include "platform/pending_result.h"
#include "platform/widgets/navigator.h"

#include <QFileDialog>

namespace {
FilePicker::Hook& pickerHook() {
    static FilePicker::Hook h;
    return h;
}

std::optional<FilePicker::Options>& lastPicked() {
    static std::optional<FilePicker::Options> o;
    return o;
}
}  // namespace

QString FilePicker::nameFilter(const Options& options) {
    if (options.extensions.isEmpty()) return {};
    QStringList patterns;
    for (const QString& ext : options.extensions) {
        // The dialog matches letter case on some systems: offer both spellings.
        patterns << QStringLiteral("*.") + ext.toLower() << QStringLiteral("*.") + ext.toUpper();
    }
    // Extensions "jpg" and "JPG" together give *.jpg and *.JPG twice over; one of each stays.
    patterns.removeDuplicates();
    return QStringLiteral("%1 (%2)").arg(options.filterLabel, patterns.join(QLatin1Char(' ')));
}

QCoro::Task<QStringList> FilePicker::open(Options options) {
    lastPicked() = options;
    if (pickerHook()) co_return pickerHook()(options);

    auto* dialog = new QFileDialog(Navigator::instance().window(), options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (const QString filter = nameFilter(options); !filter.isEmpty()) dialog->setNameFilter(filter);
    co_return co_await run(dialog);
}

QCoro::Task<QStringList> FilePicker::run(QFileDialog* dialog) {
    const PendingResult<QStringList> chosen;
    QObject::connect(dialog, &QDialog::finished, dialog, [chosen, dialog](int code) {
        // The paths are read while the dialog still exists, since it may delete itself on close.
        chosen.complete(code == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    // Covers a dialog deleted without finishing, for example together with its parent window; the
    // waiting coroutine would otherwise not resume.
    QObject::connect(dialog, &QObject::destroyed, [chosen] { chosen.complete(); });
    dialog->open();
    co_return (co_await chosen).value_or(QStringList());
}

void FilePicker::setTestHook(Hook h) { pickerHook() = std::move(h); }

std::optional<FilePicker::Options> FilePicker::lastOptions() { return lastPicked(); }

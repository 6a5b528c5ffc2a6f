#include "platform/widgets/file_picker.h"

#include "platform/widgets/navigator.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

#include <memory>

namespace {
FilePicker::Hook& hook() {
    static FilePicker::Hook h;
    return h;
}

std::optional<FilePicker::Options>& last() {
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
    patterns.removeDuplicates();
    return QStringLiteral("%1 (%2)").arg(options.filterLabel, patterns.join(QLatin1Char(' ')));
}

QCoro::Task<QStringList> FilePicker::open(Options options) {
    last() = options;
    if (hook()) co_return hook()(options);

    QPointer<QFileDialog> dialog = new QFileDialog(Navigator::instance().window(), options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (const QString filter = nameFilter(options); !filter.isEmpty()) dialog->setNameFilter(filter);
    auto chosen = std::make_shared<QStringList>();
    QObject::connect(dialog.data(), &QFileDialog::filesSelected, dialog.data(),
                     [chosen](const QStringList& files) { *chosen = files; });
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (result != QDialog::Accepted) co_return QStringList();
    co_return *chosen;
}

void FilePicker::setTestHook(Hook h) { hook() = std::move(h); }

std::optional<FilePicker::Options> FilePicker::lastOptions() { return last(); }

#include "controllers/unknown_write.h"

#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/kit_icons.h"

#include <QPointer>
#include <QPushButton>

void UnknownWrite::settle(const WriteOutcome& outcome, const QByteArray& content) {
    if (outcome.isUnknown())
        m_sent = content;
    else
        m_sent.reset();
}

QCoro::Task<bool> UnknownWrite::maySend(QByteArray content) {
    if (!m_sent) co_return true;
    if (*m_sent != content) {
        m_sent.reset();  // another record than the one that may exist
        co_return true;
    }
    const Words words = m_words;  // `this` may be gone when the question is answered
    const bool sendAnyway = co_await ask(words);
    co_return sendAnyway;
}

QCoro::Task<bool> UnknownWrite::ask(const Words& words) {
    ConfirmActionDialog::Options options = ConfirmActionDialog::destructive(
        KitIcons::Glyph::warning, words.title, words.message, words.sendAnyway);
    options.cancelText = kKeep;
    auto* dialog = new ConfirmActionDialog(std::move(options));
    const QPointer<QWidget> keep =
        dialog->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"));
    QCoro::Task<bool> answer = ConfirmActionDialog::ask(dialog);
    // The answer at hand (Enter) sends nothing.
    if (keep) keep->setFocus(Qt::OtherFocusReason);
    co_return co_await std::move(answer);
}

#include "controllers/leave_guard.h"

#include "platform/glyph_codes.h"
#include "platform/registry.h"
#include "platform/session_epoch.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/write_outcome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace {

// After "Wait": leaves once no money write is on its way and no dialog is open (the outcome the
// answer showed has been dismissed). Leaving the session also waits for the snackbars to go: the
// outcome a snackbar tells would go with the session. A session that ends meanwhile (another way
// out was taken) ends the wait without leaving: what was waited for is no longer that user's.
class WaitThenLeave : public QObject {
public:
    WaitThenLeave(std::function<void()> leave, bool untilSnackbarsGone)
        : QObject(QCoreApplication::instance()),
          m_leave(std::move(leave)),
          m_untilSnackbarsGone(untilSnackbarsGone),
          m_session(SessionEpoch::current()) {
        connect(&WritesOnTheirWay::instance(), &WritesOnTheirWay::settled, this,
                &WaitThenLeave::checkLater, Qt::QueuedConnection);
        checkLater();
    }

private:
    void checkLater() { QTimer::singleShot(0, this, &WaitThenLeave::check); }

    void check() {
        if (SessionEpoch::current() != m_session) {
            deleteLater();
            return;
        }
        if (WritesOnTheirWay::instance().count() > 0) return;  // settled() comes again
        if (QObject* dialog = UserQuestions::get().topDialog()) {
            connect(dialog, &QObject::destroyed, this, &WaitThenLeave::checkLater,
                    Qt::UniqueConnection);
            return;
        }
        if (m_untilSnackbarsGone && UserNotices::get().isShowing()) {
            QTimer::singleShot(kSnackbarPollMs, this, &WaitThenLeave::check);
            return;
        }
        const std::function<void()> leave = std::move(m_leave);
        deleteLater();
        if (leave) leave();
    }

    static constexpr int kSnackbarPollMs = 100;
    std::function<void()> m_leave;
    const bool m_untilSnackbarsGone;
    const quint64 m_session;
};

// The one wait running: a later answer to the question replaces it.
QPointer<WaitThenLeave>& waiting() {
    static QPointer<WaitThenLeave> wait;
    return wait;
}

// The question on screen, if any: a second attempt to leave meanwhile asks nothing more.
QPointer<OpenQuestion>& openQuestion() {
    static QPointer<OpenQuestion> question;
    return question;
}

// Asks about the writes `kindsNow` gives, unless the question is on screen already; its words
// follow them as they end.
void ask(const std::function<QList<WritesOnTheirWay::Kind>()>& kindsNow, const QString& anywayText,
         std::function<void()> leaveLater, bool endsSession) {
    if (openQuestion()) return;
    Confirmation confirmation = Confirmation::destructive(
        KitIcons::Glyph::warning, LeaveGuard::question(kindsNow()), {}, anywayText);
    confirmation.cancelText = LeaveGuard::kWait;
    confirmation.typedNote = LeaveGuard::kTypedNotTaken;
    confirmation.name = QStringLiteral("leaveWhileWritingDialog");
    OpenQuestion* question = UserQuestions::get().openQuestion(confirmation);
    if (!question) return;
    QObject::connect(question, &OpenQuestion::answered, question,
                     [leave = std::move(leaveLater), endsSession](bool anyway) {
                         delete waiting().data();
                         if (anyway)
                             QTimer::singleShot(0, QCoreApplication::instance(), leave);
                         else
                             waiting() = new WaitThenLeave(leave, endsSession);
                     });
    // Every write on its way has ended (its outcome shown) before the user answered: the
    // question is no longer true and goes; the user has not chosen to leave.
    QObject::connect(&WritesOnTheirWay::instance(), &WritesOnTheirWay::settled, question,
                     [question] { question->withdraw(); });
    QObject::connect(&WritesOnTheirWay::instance(), &WritesOnTheirWay::ended, question,
                     [question, kindsNow] {
                         const QList<WritesOnTheirWay::Kind> kinds = kindsNow();
                         if (!kinds.isEmpty()) question->retitle(LeaveGuard::question(kinds));
                     });
    openQuestion() = question;
}

}  // namespace

namespace LeaveGuard {

QString question(const QList<WritesOnTheirWay::Kind>& kinds) {
    QStringList sentences;
    for (const WritesOnTheirWay::Kind kind : kinds) {
        switch (kind) {
            case WritesOnTheirWay::Kind::Sale:
                sentences << QStringLiteral("A sale is still being recorded.");
                break;
            case WritesOnTheirWay::Kind::Payment:
                sentences << QStringLiteral("A payment is still being recorded.");
                break;
            case WritesOnTheirWay::Kind::InvoiceCreation:
                sentences << QStringLiteral("An invoice is still being created.");
                break;
            case WritesOnTheirWay::Kind::InvoiceDeletion:
                sentences << QStringLiteral("An invoice is still being deleted.");
                break;
            case WritesOnTheirWay::Kind::Product:
                sentences << QStringLiteral("A product is still being saved.");
                break;
            case WritesOnTheirWay::Kind::Stock:
                sentences << QStringLiteral("A stock update is still being saved.");
                break;
            case WritesOnTheirWay::Kind::Category:
                sentences << QStringLiteral("A category is still being saved.");
                break;
            case WritesOnTheirWay::Kind::User:
                sentences << QStringLiteral("A user is still being saved.");
                break;
            case WritesOnTheirWay::Kind::Settings:
                sentences << QStringLiteral("Settings are still being saved.");
                break;
            case WritesOnTheirWay::Kind::Profile:
                sentences << QStringLiteral("Your profile is still being saved.");
                break;
            case WritesOnTheirWay::Kind::SupportMessage:
                sentences << QStringLiteral("A message to support is still being sent.");
                break;
            case WritesOnTheirWay::Kind::PaymentReminder:
                sentences << QStringLiteral("A payment reminder is still being sent.");
                break;
            case WritesOnTheirWay::Kind::Account:
                sentences << QStringLiteral("A new account is still being created.");
                break;
            case WritesOnTheirWay::Kind::PasswordReset:
                sentences << QStringLiteral("A password reset is still being sent.");
                break;
            case WritesOnTheirWay::Kind::Report:
                sentences << QStringLiteral("A report request is still being sent.");
                break;
        }
    }
    return sentences.join(QLatin1Char(' '));
}

bool clearToLeave(const QString& anywayText, std::function<void()> leaveLater) {
    const auto kindsNow = [] { return WritesOnTheirWay::instance().kinds(); };
    if (kindsNow().isEmpty()) return true;
    ask(kindsNow, anywayText, std::move(leaveLater), true);
    return false;
}

bool clearToClose(const QList<int>& scopes, std::function<void()> leaveLater) {
    const auto kindsNow = [scopes] {
        return WritesOnTheirWay::instance().kinds([&scopes](const QObject* owner, int entry) {
            if (entry != 0 && scopes.contains(entry)) return true;
            const int scope = Registry::instance().scopeOf(owner);
            return scope != Registry::kNoScope && scopes.contains(scope);
        });
    };
    if (kindsNow().isEmpty()) return true;
    ask(kindsNow, kLeaveAnyway, std::move(leaveLater), false);
    return false;
}

}  // namespace LeaveGuard

#include "controllers/leave_guard.h"

#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/kit_icons.h"
#include "platform/registry.h"
#include "platform/session_epoch.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "repo/write_outcome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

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
        connect(&MoneyWrites::instance(), &MoneyWrites::settled, this, &WaitThenLeave::checkLater,
                Qt::QueuedConnection);
        checkLater();
    }

private:
    void checkLater() { QTimer::singleShot(0, this, &WaitThenLeave::check); }

    void check() {
        if (SessionEpoch::current() != m_session) {
            deleteLater();
            return;
        }
        if (MoneyWrites::instance().count() > 0) return;  // settled() comes again
        if (QWidget* dialog = DialogHost::topContent()) {
            connect(dialog, &QObject::destroyed, this, &WaitThenLeave::checkLater,
                    Qt::UniqueConnection);
            return;
        }
        if (m_untilSnackbarsGone && Snackbar::isShowing()) {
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

// Lets its window close only when nothing is on its way, or once the user has answered.
class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != parent()) return false;
        if (std::exchange(m_answered, false)) return false;
        const QPointer<CloseGuard> self(this);
        if (LeaveGuard::clearToLeave(LeaveGuard::kCloseAnyway, [self] {
                if (!self) return;
                self->m_answered = true;
                static_cast<QWidget*>(self->parent())->close();
            }))
            return false;
        event->ignore();
        return true;
    }

private:
    bool m_answered = false;
};

// The question on screen, if any: a second attempt to leave meanwhile asks nothing more.
QPointer<QWidget>& openQuestion() {
    static QPointer<QWidget> question;
    return question;
}

// Asks about the writes `kindsNow` gives, unless the question is on screen already; its words
// follow them as they end.
void ask(const std::function<QList<MoneyWrites::Kind>()>& kindsNow, const QString& anywayText,
         std::function<void()> leaveLater, bool endsSession) {
    if (openQuestion()) return;
    ConfirmActionDialog::Options options = ConfirmActionDialog::destructive(
        KitIcons::Glyph::warning, LeaveGuard::question(kindsNow()), {}, anywayText);
    options.cancelText = LeaveGuard::kWait;
    options.typedNote = LeaveGuard::kTypedNotTaken;
    auto* dialog = new ConfirmActionDialog(std::move(options));
    dialog->setObjectName(QStringLiteral("leaveWhileWritingDialog"));
    QObject::connect(dialog, &ConfirmActionDialog::answered, dialog,
                     [leave = std::move(leaveLater), endsSession](bool anyway) {
                         delete waiting().data();
                         if (anyway)
                             QTimer::singleShot(0, QCoreApplication::instance(), leave);
                         else
                             waiting() = new WaitThenLeave(leave, endsSession);
                     });
    // Every write on its way has ended (its outcome shown) before the user answered: the
    // question is no longer true and goes; the user has not chosen to leave.
    QObject::connect(&MoneyWrites::instance(), &MoneyWrites::settled, dialog,
                     [dialog] { DialogHost::closeFor(dialog); });
    QObject::connect(&MoneyWrites::instance(), &MoneyWrites::ended, dialog, [dialog, kindsNow] {
        const QList<MoneyWrites::Kind> kinds = kindsNow();
        if (!kinds.isEmpty()) dialog->setTitle(LeaveGuard::question(kinds));
    });
    openQuestion() = dialog;
    DialogHost::Options host;
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    host.dismissOnBarrierTap = true;
    DialogHost::open(dialog, host);
}

}  // namespace

namespace LeaveGuard {

QString question(const QList<MoneyWrites::Kind>& kinds) {
    QStringList sentences;
    for (const MoneyWrites::Kind kind : kinds) {
        switch (kind) {
            case MoneyWrites::Kind::Sale:
                sentences << QStringLiteral("A sale is still being recorded.");
                break;
            case MoneyWrites::Kind::Payment:
                sentences << QStringLiteral("A payment is still being recorded.");
                break;
            case MoneyWrites::Kind::InvoiceCreation:
                sentences << QStringLiteral("An invoice is still being created.");
                break;
            case MoneyWrites::Kind::InvoiceDeletion:
                sentences << QStringLiteral("An invoice is still being deleted.");
                break;
            case MoneyWrites::Kind::Product:
                sentences << QStringLiteral("A product is still being saved.");
                break;
            case MoneyWrites::Kind::Stock:
                sentences << QStringLiteral("A stock update is still being saved.");
                break;
            case MoneyWrites::Kind::Category:
                sentences << QStringLiteral("A category is still being saved.");
                break;
            case MoneyWrites::Kind::User:
                sentences << QStringLiteral("A user is still being saved.");
                break;
            case MoneyWrites::Kind::Settings:
                sentences << QStringLiteral("Settings are still being saved.");
                break;
            case MoneyWrites::Kind::Profile:
                sentences << QStringLiteral("Your profile is still being saved.");
                break;
        }
    }
    return sentences.join(QLatin1Char(' '));
}

bool clearToLeave(const QString& anywayText, std::function<void()> leaveLater) {
    const auto kindsNow = [] { return MoneyWrites::instance().kinds(); };
    if (kindsNow().isEmpty()) return true;
    ask(kindsNow, anywayText, std::move(leaveLater), true);
    return false;
}

bool clearToClose(const QList<int>& scopes, std::function<void()> leaveLater) {
    const auto kindsNow = [scopes] {
        return MoneyWrites::instance().kinds([&scopes](const QObject* owner, int entry) {
            if (entry != 0 && scopes.contains(entry)) return true;
            const int scope = Registry::instance().scopeOf(owner);
            return scope != Registry::kNoScope && scopes.contains(scope);
        });
    };
    if (kindsNow().isEmpty()) return true;
    ask(kindsNow, kLeaveAnyway, std::move(leaveLater), false);
    return false;
}

FormWrite::FormWrite(MoneyWrites::Kind kind, const QObject* owner)
    : m_pending(kind, owner, Navigator::instance().currentEntry()),
      m_session(SessionEpoch::current()) {}

void FormWrite::tellAfterLeaving(const QString& what, const QString& reason, bool unknown) const {
    if (SessionEpoch::current() != m_session) return;
    if (unknown) {
        Snackbar::error(QStringLiteral("No answer came through; %1 may have been saved. Check it "
                                       "before trying again.")
                            .arg(what));
        return;
    }
    QString sentence = what;
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    Snackbar::error(QStringLiteral("%1 was not saved: %2").arg(sentence, reason));
}

void FormWrite::tellAfterLeaving(const QString& what, const std::exception& failure) const {
    tellAfterLeaving(what, WriteOutcome::of(failure));
}

void FormWrite::tellAfterLeaving(const QString& what, const WriteOutcome& outcome) const {
    tellAfterLeaving(what, outcome.reason(), outcome.isUnknown());
}

void guardClose(QWidget* window) {
    new CloseGuard(window);
}

}  // namespace LeaveGuard

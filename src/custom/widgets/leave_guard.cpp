#include "custom/widgets/leave_guard.h"

#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/kit_icons.h"
#include "platform/money_writes.h"
#include "platform/session_epoch.h"
#include "platform/widgets/dialog_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// After "Wait": leaves once no money write is on its way and no dialog is open (the outcome the
// answer showed has been dismissed). A session that ends meanwhile (another way out was taken)
// ends the wait without leaving: what was waited for is no longer that user's.
class WaitThenLeave : public QObject {
public:
    explicit WaitThenLeave(std::function<void()> leave)
        : QObject(QCoreApplication::instance()),
          m_leave(std::move(leave)),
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
        const std::function<void()> leave = std::move(m_leave);
        deleteLater();
        if (leave) leave();
    }

    std::function<void()> m_leave;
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

}  // namespace

namespace LeaveGuard {

bool clearToLeave(const QString& anywayText, std::function<void()> leaveLater) {
    if (MoneyWrites::instance().count() == 0) return true;
    if (openQuestion()) return false;
    ConfirmActionDialog::Options options;
    options.icon = KitIcons::material(0xE002, ConfirmActionDialog::kDestructive, 32);  // warning
    options.iconBg = ConfirmActionDialog::kDestructiveBg;
    options.title = kQuestion;
    options.cancelText = kWait;
    options.confirmText = anywayText;
    options.confirmBg = ConfirmActionDialog::kDestructive;
    auto* dialog = new ConfirmActionDialog(std::move(options));
    dialog->setObjectName(QStringLiteral("leaveWhileWritingDialog"));
    QObject::connect(dialog, &ConfirmActionDialog::answered, dialog,
                     [leave = std::move(leaveLater)](bool anyway) {
                         delete waiting().data();
                         if (anyway)
                             QTimer::singleShot(0, QCoreApplication::instance(), leave);
                         else
                             waiting() = new WaitThenLeave(leave);
                     });
    openQuestion() = dialog;
    DialogHost::Options host;
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    host.dismissOnBarrierTap = true;
    DialogHost::open(dialog, host);
    return false;
}

void guardClose(QWidget* window) {
    new CloseGuard(window);
}

}  // namespace LeaveGuard

#include "controllers/pos/pos_test_fixture.h"
#include "custom/widgets/leave_guard.h"
#include "my_app.h"
#include "platform/money_writes.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "views/pos/widget/payment_success_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>

#include <qpa/qwindowsysteminterface.h>

namespace tst_leave_guard {

using namespace Qt::Literals::StringLiterals;
using namespace AppClient;

namespace {
// The question on screen reads as it should, with `anyway` beside "Wait".
bool askedWith(const QString& anyway) {
    QWidget* dialog = DialogHost::topContent();
    if (!dialog || dialogText(u"confirmDialogTitle"_s) != LeaveGuard::kQuestion) return false;
    auto* wait = dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s);
    auto* leave = dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
    return wait && leave && wait->text() == LeaveGuard::kWait && leave->text() == anyway;
}

// Dismisses the dialog on top as a person does: a tap beside it, or its "Done" where a tap
// beside does not close it.
void dismissDialog() {
    QWidget* dialog = DialogHost::topContent();
    if (!dialog) return;
    const int open = DialogHost::openCount();
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    if (DialogHost::openCount() == open) clickInDialog(u"successDialogSecondary"_s);
}
}  // namespace

class TestLeaveGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // Nothing on its way: "Logout" signs out at once, asking nothing.
    void signOutWithNothingOnItsWay() {
        Client client;
        client.withTill();
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        QVERIFY(tapRow(u"Logout"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/"_s});
        QVERIFY(!client.env.auth().isAuthenticated());
    }

    // "Logout" while a sale, an invoice or a payment is being recorded asks first. "Wait": the
    // answer comes to the user who made it, and once what it shows is dismissed the session ends.
    // "Sign out anyway": the session ends at once and the answer, when it comes, shows nothing.
    void signOutAsksFirst_data() {
        QTest::addColumn<MoneyWrite>("write");
        QTest::addColumn<bool>("wait");
        const QList<std::pair<const char*, MoneyWrite>> writes{
            {"sale", MoneyWrite::Sale},
            {"invoice creation", MoneyWrite::InvoiceCreation},
            {"payment", MoneyWrite::Payment}};
        for (const auto& [name, write] : writes) {
            QTest::addRow("%s, wait", name) << write << true;
            QTest::addRow("%s, sign out anyway", name) << write << false;
        }
    }
    void signOutAsksFirst() {
        QFETCH(MoneyWrite, write);
        QFETCH(bool, wait);
        Client client;
        client.withTill();
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(*client.env.server(), write, gate));
        QCOMPARE(MoneyWrites::instance().count(), 1);

        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(askedWith(LeaveGuard::kSignOutAnyway));
        QVERIFY(client.env.auth().isAuthenticated());
        const QString page = Navigator::instance().currentRoute();
        QVERIFY(clickInDialog(wait ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        if (!wait) {
            QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
            QVERIFY(!client.env.auth().isAuthenticated());
            QCOMPARE(MoneyWrites::instance().count(), 0);  // nothing on its way for the next
            Snackbar::clearAll();
            ReplyCounter replies;
            gate.release();
            QVERIFY(waitUntil([&] { return replies.count > 0; }));
            QTest::qWait(100);
            settle();
            QCOMPARE(DialogHost::openCount(), 0);
            QVERIFY(!answerShown(write));
            QVERIFY(!Snackbar::isShowing());
            QVERIFY(!Registry::instance().find<PosController>()->lastReceipt());
            return;
        }
        QTest::qWait(100);
        QCOMPARE(Navigator::instance().currentRoute(), page);
        QVERIFY(client.env.auth().isAuthenticated());
        gate.release();
        QVERIFY(waitUntil([write] { return answerShown(write); }));
        if (DialogHost::openCount() > 0) {
            // What the answer shows stays to be seen, by the user who made it.
            QTest::qWait(100);
            QVERIFY(client.env.auth().isAuthenticated());
            QVERIFY(answerShown(write));
            dismissDialog();
        }
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
        QVERIFY(!client.env.auth().isAuthenticated());
    }

    // Closing the window while a sale is being recorded asks the same, with "Close anyway".
    void closingTheWindowAsksFirst_data() {
        QTest::addColumn<bool>("wait");
        QTest::newRow("wait") << true;
        QTest::newRow("close anyway") << false;
    }
    void closingTheWindowAsksFirst() {
        QFETCH(bool, wait);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        TestEnv env(true);
        Navigator::instance().setHost(nullptr);
        std::optional<MyApp> app(std::in_place, u"/"_s);
        AppWindow* window = app->build();
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(*env.server(), MoneyWrite::Sale, gate));

        const auto closeAsAPersonDoes = [window] {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                window->windowHandle());
            settle();
        };
        closeAsAPersonDoes();
        QVERIFY(window->isVisible());
        QVERIFY(askedWith(LeaveGuard::kCloseAnyway));
        closeAsAPersonDoes();  // again while asked: one question
        QCOMPARE(DialogHost::openCount(), 1);
        QVERIFY(clickInDialog(wait ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s));
        if (wait) {
            QTest::qWait(100);
            QVERIFY(window->isVisible());
            gate.release();
            QVERIFY(waitUntil([] { return answerShown(MoneyWrite::Sale); }));
            QVERIFY(window->isVisible());
            dismissDialog();
        }
        QVERIFY(waitUntil([window] { return !window->isVisible(); }));
        gate.release();
        QVERIFY(waitUntil([] { return MoneyWrites::instance().count() == 0; }));
        DialogHost::closeAll();

        Navigator::instance().reset();
        app.reset();
        Navigator::instance().setHost(env.window()->pages());
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }
};

}  // namespace tst_leave_guard

OVRA_TEST_MAIN(tst_leave_guard::TestLeaveGuard)
#include "tst_leave_guard.moc"

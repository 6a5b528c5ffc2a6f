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
// Puts a product in the till's cart and presses "Continue" and "Complete Payment"; the server
// holds the sale's answer until `gate` lets it go.
bool startHeldSale(DevServer& server, AnswerGate& gate) {
    server.override(u"POST"_s, u"/api/createTransaction"_s,
                    gate.hold(ServerAnswers::raw(201, R"({"data":{"id":9}})")));
    auto* pos = Registry::instance().find<PosController>();
    if (!pos || !waitUntil([pos] { return !pos->isLoading() && !pos->products().isEmpty(); }))
        return false;
    pos->addToCart(pos->products().first());
    if (!press(u"posContinue"_s) || !press(u"posCompletePayment"_s)) return false;
    return pos->isProcessing() && MoneyWrites::instance().count() == 1;
}

// The question on screen reads as it should, with `anyway` beside "Wait".
bool askedWith(const QString& anyway) {
    QWidget* dialog = DialogHost::topContent();
    if (!dialog || dialogText(u"confirmDialogTitle"_s) != LeaveGuard::kQuestion) return false;
    auto* wait = dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s);
    auto* leave = dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
    return wait && leave && wait->text() == LeaveGuard::kWait && leave->text() == anyway;
}

// Dismisses the dialog on top as a person does, with a tap beside it.
void tapBesideDialog() {
    QWidget* dialog = DialogHost::topContent();
    if (!dialog) return;
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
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
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        QVERIFY(tapRow(u"Logout"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/"_s});
        QVERIFY(!client.env.auth().isAuthenticated());
    }

    // "Logout" while a sale is being recorded asks first. "Wait": the sale's answer comes to the
    // cashier who made it (the success dialog), and once it is dismissed the session ends.
    // "Sign out anyway": the session ends at once and the answer, when it comes, shows nothing.
    void signOutAsksFirst_data() {
        QTest::addColumn<bool>("wait");
        QTest::newRow("wait") << true;
        QTest::newRow("sign out anyway") << false;
    }
    void signOutAsksFirst() {
        QFETCH(bool, wait);
        Client client;
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        AnswerGate gate;
        QVERIFY(startHeldSale(*client.env.server(), gate));

        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(askedWith(LeaveGuard::kSignOutAnyway));
        QVERIFY(client.env.auth().isAuthenticated());
        QVERIFY(clickInDialog(wait ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        if (!wait) {
            QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
            QVERIFY(!client.env.auth().isAuthenticated());
            QCOMPARE(MoneyWrites::instance().count(), 0);  // nothing on its way for the next
            ReplyCounter replies;
            gate.release();
            QVERIFY(waitUntil([&] { return replies.count > 0; }));
            QTest::qWait(100);
            settle();
            QCOMPARE(DialogHost::openCount(), 0);
            QVERIFY(!Registry::instance().find<PosController>()->lastReceipt());
            return;
        }
        QTest::qWait(100);
        QCOMPARE(Navigator::instance().currentRoute(), u"/pos"_s);
        QVERIFY(client.env.auth().isAuthenticated());
        gate.release();
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        QTest::qWait(100);
        QCOMPARE(Navigator::instance().currentRoute(), u"/pos"_s);  // it stays to be seen
        QVERIFY(Registry::instance().find<PosController>()->lastReceipt());
        tapBesideDialog();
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
        Navigator::instance().offAllNamed(u"/pos"_s);
        AnswerGate gate;
        QVERIFY(startHeldSale(*env.server(), gate));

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
            QVERIFY(waitUntil([] {
                return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
            }));
            QVERIFY(window->isVisible());
            tapBesideDialog();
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

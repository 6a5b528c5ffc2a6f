#include "controllers/leave_guard.h"
#include "controllers/pos/pos_test_fixture.h"
#include "my_app.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "services/writes_on_their_way.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/pos/widget/payment_success_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <qpa/qwindowsysteminterface.h>

namespace tst_leave_guard {

using namespace Qt::Literals::StringLiterals;
using namespace AppClient;

namespace {
// The question on screen reads `question`, with `anyway` beside "Wait".
bool askedWith(const QString& question, const QString& anyway) {
    QWidget* dialog = DialogHost::topContent();
    if (!dialog || dialogText(u"confirmDialogTitle"_s) != question) {
        qWarning("asked: \"%s\"", qPrintable(dialogText(u"confirmDialogTitle"_s)));
        return false;
    }
    auto* wait = dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s);
    auto* leave = dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
    return wait && leave && wait->text() == u"Wait"_s && leave->text() == anyway;
}

// What the user answers to the question: "Wait", the other button, or nothing before the write
// ends.
enum class Answer { Wait, Anyway, None };

// Each money write, with the words that name it while it is on its way.
void addWriteRows(const std::function<void(const char*, MoneyWrite, const QString&)>& add) {
    add("sale", MoneyWrite::Sale, u"A sale is still being recorded."_s);
    add("invoice creation", MoneyWrite::InvoiceCreation, u"An invoice is still being created."_s);
    add("payment", MoneyWrite::Payment, u"A payment is still being recorded."_s);
    add("invoice deletion", MoneyWrite::InvoiceDeletion, u"An invoice is still being deleted."_s);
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

// The user left without waiting: the held answer, let go, shows nothing.
bool shownToNoOne(AnswerGate& gate, MoneyWrite write) {
    Snackbar::clearAll();
    ReplyCounter replies;
    gate.release();
    if (!waitUntil([&] { return replies.count > 0; })) return false;
    QTest::qWait(200);  // anything the answer would still set off
    settle();
    return DialogHost::openCount() == 0 && !answerShown(write) && !Snackbar::isShowing();
}

// The user waits: nothing leaves (`stayed` holds) until the held answer, let go, has shown its
// outcome to the user who made it and they have dismissed what shows it (a dialog; when the
// session ends, a snackbar too, by the back action); then `left` comes true.
bool seenBeforeLeaving(AnswerGate& gate, MoneyWrite write, bool endsSession,
                       const std::function<bool()>& stayed, const std::function<bool()>& left) {
    QTest::qWait(100);
    if (!stayed()) return false;
    gate.release();
    if (!waitUntil([write] { return answerShown(write); })) return false;
    if (DialogHost::openCount() > 0 || (endsSession && Snackbar::isShowing())) {
        QTest::qWait(150);
        if (!stayed() || !answerShown(write)) return false;
        if (DialogHost::openCount() > 0)
            dismissDialog();
        else
            Navigator::instance().goBack();
    }
    return waitUntil(left);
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

    // "Logout" while a sale, an invoice's creation or deletion or a payment is on its way asks
    // first, in words that name it. "Wait": the answer comes to the user who made it, and once
    // what it shows is dismissed the session ends. "Sign out anyway": the session ends at once and
    // the answer, when it comes, shows nothing. No answer yet when the write ends: the question,
    // no longer true, goes, and the user stays signed in.
    void signOutAsksFirst_data() {
        QTest::addColumn<MoneyWrite>("write");
        QTest::addColumn<QString>("question");
        QTest::addColumn<Answer>("answer");
        addWriteRows([](const char* name, MoneyWrite write, const QString& question) {
            QTest::addRow("%s, wait", name) << write << question << Answer::Wait;
            QTest::addRow("%s, sign out anyway", name) << write << question << Answer::Anyway;
            QTest::addRow("%s, ended while asking", name) << write << question << Answer::None;
        });
    }
    void signOutAsksFirst() {
        QFETCH(MoneyWrite, write);
        QFETCH(QString, question);
        QFETCH(Answer, answer);
        const bool wait = answer == Answer::Wait;
        Client client;
        client.withTill();
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(*client.env.server(), write, gate));
        QCOMPARE(WritesOnTheirWay::instance().count(), 1);

        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(askedWith(question, u"Sign out anyway"_s));
        QVERIFY(client.env.auth().isAuthenticated());
        const QString page = Navigator::instance().currentRoute();
        if (answer == Answer::None) {
            const QPointer<QWidget> asking = DialogHost::topContent();
            gate.release();
            QVERIFY(waitUntil([write] { return answerShown(write); }));
            QVERIFY(waitUntil([&] { return WritesOnTheirWay::instance().count() == 0; }));
            settle();
            QVERIFY(!asking || !asking->isVisible());
            dismissDialog();
            QTest::qWait(100);
            QCOMPARE(DialogHost::openCount(), 0);
            QVERIFY(Navigator::instance().currentRoute() != u"/"_s);  // where the outcome led
            QVERIFY(client.env.auth().isAuthenticated());
            return;
        }
        QVERIFY(clickInDialog(wait ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        if (!wait) {
            QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
            QVERIFY(!client.env.auth().isAuthenticated());
            QCOMPARE(WritesOnTheirWay::instance().count(), 0);  // nothing on its way for the next
            QVERIFY(shownToNoOne(gate, write));
            QVERIFY(!Registry::instance().find<PosController>()->lastReceipt());
            return;
        }
        QTest::qWait(100);
        QCOMPARE(Navigator::instance().currentRoute(), page);
        QVERIFY(seenBeforeLeaving(
            gate, write, true, [&] { return client.env.auth().isAuthenticated(); },
            [] { return Navigator::instance().currentRoute() == u"/"_s; }));
        QVERIFY(!client.env.auth().isAuthenticated());
    }

    // A scan while the question shows is not taken, and the question says so at once; the
    // scan's Enter answers nothing.
    void aScanWhileAskingIsToldNotTaken() {
        Client client;
        client.withTill();
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        QVERIFY(client.env.showActive(1280, 800));
        AnswerGate gate;
        QVERIFY(sendHeldWrite(*client.env.server(), MoneyWrite::Sale, gate));
        QVERIFY(tapRow(u"Logout"_s));
        QWidget* dialog = DialogHost::topContent();
        QVERIFY(askedWith(u"A sale is still being recorded."_s, LeaveGuard::kSignOutAnyway));
        auto* note = dialog->findChild<QLabel*>(u"confirmDialogTypedNote"_s);
        QVERIFY(note);
        QVERIFY(!note->isVisible());
        PosController* till = Registry::instance().find<PosController>();
        const double total = till->totalPrice();

        WindowInput::scan(client.env.window(), u"5449000011527"_s);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), LeaveGuard::kTypedNotTaken);
        QCOMPARE(DialogHost::topContent(), dialog);
        QVERIFY(client.env.auth().isAuthenticated());
        QCOMPARE(till->totalPrice(), total);
    }

    // A drawer tap that would close the invoice pages while their controller has a write on its
    // way asks first, in words that name it. "Wait": the outcome comes and is seen, then the
    // section opens. "Leave anyway": the section opens at once and the outcome, when it comes,
    // shows nothing. A tap that keeps the sender asks nothing: the invoice list's own row from the
    // payment form, or any row while the till (which never closes) records a sale.
    void drawerTapAsksFirst_data() {
        QTest::addColumn<MoneyWrite>("write");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("question");  // empty: nothing is asked
        QTest::addColumn<bool>("wait");
        addWriteRows([](const char* name, MoneyWrite write, const QString& question) {
            if (write == MoneyWrite::Sale) return;
            QTest::addRow("%s, wait", name) << write << u"Dashboard"_s << question << true;
            QTest::addRow("%s, leave anyway", name) << write << u"Dashboard"_s << question << false;
        });
        QTest::newRow("payment, back to the list")
            << MoneyWrite::Payment << u"Invoices"_s << QString() << true;
        QTest::newRow("sale") << MoneyWrite::Sale << u"Customers"_s << QString() << true;
    }
    void drawerTapAsksFirst() {
        QFETCH(MoneyWrite, write);
        QFETCH(QString, row);
        QFETCH(QString, question);
        QFETCH(bool, wait);
        Client client;
        client.withTill();
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(*client.env.server(), write, gate));
        const QString route = row == u"Dashboard"_s  ? u"/dashboard"_s
                              : row == u"Invoices"_s ? u"/invoicepage"_s
                                                     : u"/customers"_s;

        // A payment told after its form was left names its invoice.
        const std::optional<Invoicemodel> paying =
            write == MoneyWrite::Payment ? InvoiceController::find()->selectedInvoice()
                                         : std::nullopt;
        QVERIFY(tapRow(row));
        if (question.isEmpty()) {
            QCOMPARE(DialogHost::openCount(), 0);
            QCOMPARE(Navigator::instance().currentRoute(), route);
            gate.release();
            if (paying)
                QVERIFY(waitUntil([&paying] {
                    return Snackbar::latestMessage() ==
                           u"Payment of the invoice %1 updated successfully"_s.arg(
                               InvoiceFormats::formatInvoiceNo(paying->id));
                }));
            else
                QVERIFY(waitUntil([write] { return answerShown(write); }));
            return;
        }
        QVERIFY(askedWith(question, u"Leave anyway"_s));
        QVERIFY(Navigator::instance().currentRoute() != route);
        QVERIFY(clickInDialog(wait ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s));
        if (!wait) {
            QVERIFY(waitUntil([&] { return Navigator::instance().currentRoute() == route; }));
            QVERIFY(!InvoiceController::find());  // it went with its pages
            QVERIFY(shownToNoOne(gate, write));
            QCOMPARE(Navigator::instance().currentRoute(), route);
            return;
        }
        const auto there = [&route] { return Navigator::instance().currentRoute() == route; };
        QVERIFY(seenBeforeLeaving(
            gate, write, false, [&] { return !there(); }, there));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{u"/dashboard"_s}));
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
        QVERIFY(askedWith(u"A sale is still being recorded."_s, u"Close anyway"_s));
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
        QVERIFY(waitUntil([] { return WritesOnTheirWay::instance().count() == 0; }));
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

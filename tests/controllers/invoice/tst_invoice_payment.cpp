#include "invoice_test_fixture.h"

#include "platform/auth_text_controller.h"
#include "support/answer_gate.h"
#include "support/lasting_message.h"
#include "support/server_state.h"
#include "support/test_main.h"

#include <QtTest>

#include <atomic>

namespace tst_invoice_payment {

using namespace Qt::Literals::StringLiterals;
using namespace InvoiceFixture;

namespace {
Invoicemodel byId(InvoiceController* c, qint64 id) {
    return *std::find_if(c->allInvoices().begin(), c->allInvoices().end(), [id](const Invoicemodel& i) { return i.id == id; });
}

// The payment page of invoice 12 (total 900, 400 paid), opened over the list.
InvoiceController* openPayment(TestEnv& env) {
    InvoiceController* c = start(env);
    Navigator::instance().toNamed(u"/invoicepage"_s);
    c->openUpdateInvoice(byId(c, 12));
    return c;
}

// Presses "Update Payment" without waiting for it: `done` comes true once the press has run
// its course.
QCoro::Task<void> pressUpdatePayment(InvoiceController* c, bool& done) {
    co_await c->updatePayment();
    done = true;
}

double sentAmount(const LoggedRequest& request) {
    return QJsonDocument::fromJson(request.body).object().value(u"amountPaid"_s).toDouble();
}

// Holds the server's answers to `method` on invoice 12's `route` (its usual pattern, with the
// id as "([^/]+)") until `gate` lets them go.
void holdAnswers(TestEnv& env, AnswerGate& gate, const QString& method, const QString& route) {
    QString invoice12 = route;
    env.server()->override(method, invoice12.replace(u"([^/]+)"_s, u"(12)"_s),
                           gate.hold(env.server()->usual(method, route)));
}

// Records the payment in the form, saying yes to the question a lower amount paid asks first.
void payConfirmingALowerAmount(InvoiceController* c) {
    bool done = false;
    auto task = pressUpdatePayment(c, done);
    QVERIFY(waitUntil([&] {
        auto* question = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        if (auto* yes =
                question ? question->findChild<QPushButton*>(u"confirmDialogConfirm"_s) : nullptr)
            yes->click();
        return done;
    }));
}
}  // namespace

class TestInvoicePayment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formStartsFromTheInvoice() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
        QCOMPARE(c->selectedInvoice()->id, 12);
        QCOMPARE(c->amountPaidCtrl()->text(), u"400.00"_s);
        QVERIFY(c->paymentMethod().isEmpty());
        QVERIFY(c->paymentDate());
        QVERIFY(!c->selectedIsFullyPaid());
        c->openUpdateInvoice(byId(c, 1));  // paid in full
        QVERIFY(c->selectedIsFullyPaid());
    }

    void fullyPaid_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("fullyPaid");
        QTest::newRow("paid to the kobo") << 900.0 << 900.0 << "" << true;
        QTest::newRow("within a hundredth") << 100.0 << 99.995 << "" << true;
        QTest::newRow("a little short") << 100.0 << 99.98 << "" << false;
        QTest::newRow("stored paid") << 100.0 << 0.0 << "paid" << true;
        QTest::newRow("nothing to pay") << 0.0 << 0.0 << "" << false;
    }
    void fullyPaid() {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(QString, status);
        QFETCH(bool, fullyPaid);
        Invoicemodel i;
        i.totalAmount = total;
        i.amountPaid = paid;
        if (!status.isEmpty()) i.status = status;
        QCOMPARE(InvoiceController::isFullyPaidInvoice(i), fullyPaid);
    }

    // The checks in order; each stops before anything is sent.
    void refusals_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount 0 and no method") << "0" << "" << "Amount Paid" << "Enter a valid amount";
        QTest::newRow("negative") << "-5" << "Cash" << "Amount Paid" << "Enter a valid amount";
        QTest::newRow("currency code") << "NGN 500" << "Cash" << "Amount Paid" << "Enter a valid amount";
        QTest::newRow("empty") << "" << "Cash" << "Amount Paid" << "Enter a valid amount";
        QTest::newRow("no method") << "₦850.50"
                                   << ""
                                   << "Payment Method"
                                   << "Choose payment method";
    }
    void refusals() {
        QFETCH(QString, amount);
        QFETCH(QString, method);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        c->amountPaidCtrl()->setText(amount);
        c->setPaymentMethod(method);
        awaitTask(c->updatePayment());
        QCOMPARE(Snackbar::latestTitle(), title);
        QCOMPARE(Snackbar::latestMessage(), message);
        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).isEmpty());
        QCOMPARE(c->amountPaidCtrl()->text(), amount);
    }

    // Only amounts the money format writes exactly to the kobo are sent; the others are no valid
    // amount. (The invoice's total is raised so that it does not refuse them first.)
    void amountsTheMoneyFormatCanShow_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1e300") << "1e300" << false;
        QTest::newRow("1e13") << "1e13" << false;
        QTest::newRow("a kobo past the largest") << "1,000,000,000,000" << false;
        QTest::newRow("the largest") << "999,999,999,999.99" << true;
        QTest::newRow("a kobo") << "0.01" << true;
        QTest::newRow("infinite") << "inf" << false;
        QTest::newRow("not a number") << "nan" << false;
        QTest::newRow("hexadecimal") << "0x10" << false;
    }
    void amountsTheMoneyFormatCanShow() {
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        Invoicemodel large = byId(c, 12);
        large.totalAmount = 1e300;
        large.amountPaid = 0;  // nor is a lower amount paid asked about first
        ServerState::setAmountPaid(*env.server(), 12, 0);
        c->openUpdateInvoice(large);
        c->amountPaidCtrl()->setText(amount);
        c->setPaymentMethod(u"Cash"_s);
        awaitTask(c->updatePayment());
        const auto sent = requestsTo(env, u"POST"_s, u"/api/createRecord"_s);
        if (!accepted) {
            QCOMPARE(Snackbar::latestTitle(), u"Amount Paid"_s);
            QCOMPARE(Snackbar::latestMessage(), u"Enter a valid amount"_s);
            QVERIFY(sent.isEmpty());
            QCOMPARE(c->amountPaidCtrl()->text(), amount);
            return;
        }
        QVERIFY2(sent.size() == 1, qPrintable(Snackbar::latestMessage()));
        QCOMPARE(QJsonDocument::fromJson(sent.first().body).object().value(u"amountPaid"_s).toDouble(),
                 InvoiceController::parseMoney(amount));
    }

    // The amount is the invoice's new amount paid (invoice 12: total 900, 400 paid). Above the
    // total it is refused; anything from above 0 up to the total is sent.
    void amountAgainstTheTotal_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a kobo above the total") << "900.01" << false;
        QTest::newRow("one zero too many") << "9,000" << false;
        QTest::newRow("equal to the total") << "₦900.00" << true;
        QTest::newRow("between paid and total") << "650.50" << true;
        QTest::newRow("below what is paid") << "100" << true;
    }
    void amountAgainstTheTotal() {
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        c->amountPaidCtrl()->setText(amount);
        c->setPaymentMethod(u"Cash"_s);
        payConfirmingALowerAmount(c);
        const auto sent = requestsTo(env, u"POST"_s, u"/api/createRecord"_s);
        // (The last message says why when nothing was sent.)
        QVERIFY2(sent.size() == (accepted ? 1 : 0),
                 qPrintable(u"%1 sent; the last message: %2: %3"_s.arg(sent.size()).arg(
                     Snackbar::latestTitle(), Snackbar::latestMessage())));
        if (accepted) {
            QCOMPARE(QJsonDocument::fromJson(sent.first().body)
                         .object()
                         .value(u"amountPaid"_s)
                         .toDouble(),
                     InvoiceController::parseMoney(amount));
            QCOMPARE(byId(c, 12).amountPaid, InvoiceController::parseMoney(amount));
            return;
        }
        QCOMPARE(Snackbar::latestTitle(), u"Amount Paid"_s);
        QCOMPARE(Snackbar::latestMessage(), u"The amount is more than the invoice total"_s);
        QCOMPARE(c->amountPaidCtrl()->text(), amount);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
    }

    // The server stores the payment and the connection drops before its answer: one request, the
    // list and the invoice of the details page read again before the form is free, the form open
    // on the invoice as now stored; the next press sends one more.
    void paymentWithUnknownOutcome() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        awaitTask(c->viewInvoice(byId(c, 12)));
        Navigator::instance().back();
        c->openUpdateInvoice(byId(c, 12));
        env.server()->answerNothing(u"POST"_s, u"/api/createRecord/12"_s);
        env.server()->clearLog();
        int listReadsWhenFree = -1;
        int detailReadsWhenFree = -1;
        // The reads after the record was sent (the invoice is also read once just before).
        connect(c, &InvoiceController::paymentChanged, c, [&] {
            if (c->isUpdatingPayment() || listReadsWhenFree >= 0) return;
            const auto log = env.server()->requests();
            const auto sent = std::find_if(log.begin(), log.end(), [](const LoggedRequest& r) {
                return r.method == u"POST"_s && r.path.startsWith(u"/api/createRecord"_s);
            });
            listReadsWhenFree = int(std::count_if(sent, log.end(), [](const LoggedRequest& r) {
                return r.method == u"GET"_s && r.path == u"/api/invoice"_s;
            }));
            detailReadsWhenFree = int(std::count_if(sent, log.end(), [](const LoggedRequest& r) {
                return r.method == u"GET"_s && r.path.startsWith(u"/api/invoiceDetails/"_s);
            }));
        });
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        listReadsWhenFree = -1;
        awaitTask(c->updatePayment());

        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).size(), 1);
        QCOMPARE(lastingMessage(),
                 u"No answer came through; the payment may have been recorded. The invoice "
                 "list was reloaded: check it before trying again."_s);
        DialogHost::closeAll();
        QCOMPARE(listReadsWhenFree, 1);
        QCOMPARE(detailReadsWhenFree, 1);
        QCOMPARE(c->currentInvoice()->amountPaid, 500.0);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
        QCOMPARE(c->selectedInvoice()->amountPaid, 500.0);  // the form shows what is stored now
        QCOMPARE(c->amountPaidCtrl()->text(), u"500"_s);

        env.server()->clearOverrides();
        c->amountPaidCtrl()->setText(u"600"_s);
        awaitTask(c->updatePayment());
        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).size(), 2);
        QCOMPARE(byId(c, 12).amountPaid, 600.0);
    }

    // Another payment recorded on the server after the form was filled (invoice 12: total 900,
    // 400 paid when the form opened, 500 typed): the press sends nothing and the form shows the
    // new figure, with a payment added to the old figure added to the new one when it still fits
    // the total. The next press sends what the form then holds, once; below the new figure only
    // after the question about lowering it.
    void paymentRecordedMeanwhile_data() {
        QTest::addColumn<double>("paidMeanwhile");
        QTest::addColumn<QString>("amountShown");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("askedToLower");  // on the next press
        QTest::addColumn<double>("sentNext");    // 0: nothing, the invoice is paid in full
        QTest::newRow("another payment: this one added to it")
            << 700.0 << "800.00"
            << "Another payment was recorded meanwhile: already paid is now ₦\u00A0700.00. Check the "
               "amount "
               "and press Update Payment again."
            << false << 800.0;
        QTest::newRow("lowered meanwhile: this one added to it")
            << 300.0 << "400.00"
            << "The amount paid was changed meanwhile: already paid is now ₦\u00A0300.00. Check the "
               "amount "
               "and press Update Payment again."
            << false << 400.0;
        QTest::newRow("no longer fits the total: the amount typed stays")
            << 850.0 << "500"
            << "Another payment was recorded meanwhile: already paid is now ₦\u00A0850.00. Check the "
               "amount "
               "and press Update Payment again."
            << true << 500.0;
        QTest::newRow("paid in full meanwhile") << 900.0 << "900.00"
                                                << "Another payment was recorded meanwhile: "
                                                   "already paid is now ₦\u00A0900.00. The invoice is "
                                                   "now paid in full."
                                                << false << 0.0;
    }
    void paymentRecordedMeanwhile() {
        QFETCH(double, paidMeanwhile);
        QFETCH(QString, amountShown);
        QFETCH(QString, notice);
        QFETCH(bool, askedToLower);
        QFETCH(double, sentNext);
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        ServerState::setAmountPaid(*env.server(), 12, paidMeanwhile);
        awaitTask(c->updatePayment());

        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).isEmpty());
        QCOMPARE(c->selectedInvoice()->amountPaid, paidMeanwhile);
        QCOMPARE(c->amountPaidCtrl()->text(), amountShown);
        QCOMPARE(c->paymentNotice(), notice);
        QVERIFY(!c->isUpdatingPayment());
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);

        bool asked = false;
        bool done = false;
        auto task = pressUpdatePayment(c, done);
        QVERIFY(waitUntil([&] {
            auto* question = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
            if (auto* yes = question ? question->findChild<QPushButton*>(u"confirmDialogConfirm"_s)
                                     : nullptr) {
                asked = true;
                yes->click();
            }
            return done;
        }));
        QCOMPARE(asked, askedToLower);
        const auto sent = requestsTo(env, u"POST"_s, u"/api/createRecord"_s);
        if (sentNext == 0) {
            QVERIFY(sent.isEmpty());
            QCOMPARE(Snackbar::latestMessage(), u"This invoice is already fully paid"_s);
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sentAmount(sent.first()), sentNext);
        QCOMPARE(byId(c, 12).amountPaid, sentNext);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
    }

    // From the press until the record's answer the button is busy, the read before sending
    // included: a second press meanwhile sends nothing. A failed read sends nothing and says so.
    void busyWhileReadAgain() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        AnswerGate gate;
        holdAnswers(env, gate, u"GET"_s, u"/api/invoiceDetails/([^/]+)"_s);
        env.server()->clearLog();
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        bool done = false;
        auto task = pressUpdatePayment(c, done);
        QVERIFY(c->isUpdatingPayment());
        QVERIFY(waitUntil(
            [&] { return !requestsTo(env, u"GET"_s, u"/api/invoiceDetails/12"_s).isEmpty(); }));
        awaitTask(c->updatePayment());  // the second press
        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).isEmpty());
        gate.release(8);
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(requestsTo(env, u"GET"_s, u"/api/invoiceDetails/12"_s).size(), 1);
        const auto sent = requestsTo(env, u"POST"_s, u"/api/createRecord"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sentAmount(sent.first()), 500.0);
    }

    void readAgainFails() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        env.server()->override(u"GET"_s, u"/api/invoiceDetails/12"_s, raw(500, "{}"));
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        awaitTask(c->updatePayment());
        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).isEmpty());
        QCOMPARE(
            Snackbar::latestMessage(),
            u"The invoice could not be read again, so the payment was not sent: Failed to fetch invoice: 500"_s);
        QCOMPARE(c->amountPaidCtrl()->text(), u"500"_s);
        QVERIFY(!c->isUpdatingPayment());
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
    }

    void noInvoiceOrAlreadyPaid() {
        TestEnv env(true);
        InvoiceController* c = start(env);
        awaitTask(c->updatePayment());
        QCOMPARE(Snackbar::latestMessage(), u"No invoice selected"_s);
        c->openUpdateInvoice(byId(c, 1));
        c->setPaymentMethod(u"Cash"_s);
        awaitTask(c->updatePayment());
        QCOMPARE(Snackbar::latestTitle(), u"Paid"_s);
        QCOMPARE(Snackbar::latestMessage(), u"This invoice is already fully paid"_s);
        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).isEmpty());
    }

    // Recorded: the body on the log, the list reloaded, the details page's invoice refreshed,
    // the form emptied, back on the list, and the success said. A second press meanwhile sends
    // nothing.
    void records() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        awaitTask(c->viewInvoice(byId(c, 12)));
        Navigator::instance().back();
        c->openUpdateInvoice(byId(c, 12));
        QCOMPARE(Navigator::instance().routeStack().last(), u"/invoice/update_invoice"_s);
        const QDateTime opened = *c->paymentDate();
        c->amountPaidCtrl()->setText(u"₦900"_s);
        c->setPaymentMethod(u"Transfer"_s);
        bool done = false;
        auto task = pressUpdatePayment(c, done);
        QVERIFY(c->isUpdatingPayment());
        awaitTask(c->updatePayment());  // the second press
        QVERIFY(waitUntil([&] { return done; }));

        const auto sent = requestsTo(env, u"POST"_s, u"/api/createRecord"_s);
        QVERIFY2(sent.size() == 1, qPrintable(u"%1 sent; the last message: %2"_s.arg(sent.size())
                                                  .arg(Snackbar::latestMessage())));
        QCOMPARE(sent.first().path, u"/api/createRecord/12"_s);
        QCOMPARE(sent.first().body, (u"{\"invoiceId\":12,\"amountPaid\":900.0,\"paymentMethod\":\"Transfer\","
                                     "\"paymentDate\":\"%1\",\"company_id\":1}"_s)
                                        .arg(opened.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s))
                                        .toUtf8());
        QCOMPARE(byId(c, 12).amountPaid, 900.0);
        QCOMPARE(c->currentInvoice()->amountPaid, 900.0);
        QCOMPARE(c->currentInvoice()->paymentStatus(), u"Paid"_s);
        QVERIFY(!c->selectedInvoice());
        QVERIFY(c->amountPaidCtrl()->text().isEmpty());
        QVERIFY(!c->isUpdatingPayment());
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
        QVERIFY(waitUntil([] { return Snackbar::latestMessage() == u"Payment updated successfully"_s; }));
    }

    // The user goes back to the list while the payment is on its way, and it is then stored:
    // the list is told in words that name the invoice, the payment sent once.
    void storedAfterItsPageWasLeft() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        AnswerGate gate;
        holdAnswers(env, gate, u"POST"_s, u"/api/createRecord/([^/]+)"_s);
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        bool done = false;
        auto task = pressUpdatePayment(c, done);
        QVERIFY(waitUntil(
            [&] { return !requestsTo(env, u"POST"_s, u"/api/createRecord/12"_s).isEmpty(); }));
        Navigator::instance().back();
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        gate.release();
        QVERIFY(waitUntil([] {
            return Snackbar::latestMessage() ==
                   u"Payment of the invoice INV-00012 updated successfully"_s;
        }));
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createRecord"_s).size(), 1);
        QCOMPARE(byId(c, 12).amountPaid, 500.0);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
    }

    void refusedByTheServer_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("422") << 422;
        QTest::newRow("500") << 500;
    }
    void refusedByTheServer() {
        QFETCH(int, status);
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        env.server()->override(u"POST"_s, u"/api/createRecord/12"_s,
                               raw(status, R"({"message":"Too much"})"));
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        awaitTask(c->updatePayment());
        QCOMPARE(Snackbar::latestMessage(), u"Payment update failed"_s);
        QCOMPARE(c->amountPaidCtrl()->text(), u"500"_s);
        QCOMPARE(c->selectedInvoice()->id, 12);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
        QVERIFY(!c->isUpdatingPayment());
    }

    // Stored, but the details page's invoice could not be read again: still a success, and the
    // failed refresh is told on its own.
    void storedButRefreshFailed() {
        TestEnv env(true);
        InvoiceController* c = openPayment(env);
        awaitTask(c->viewInvoice(byId(c, 12)));
        Navigator::instance().back();
        c->openUpdateInvoice(byId(c, 12));
        // The read just before sending is answered; the one after the record fails.
        const auto reads = std::make_shared<std::atomic<int>>(0);
        const DevServer::Handler usual =
            env.server()->usual(u"GET"_s, u"/api/invoiceDetails/([^/]+)"_s);
        env.server()->override(u"GET"_s, u"/api/invoiceDetails/(12)"_s,
                               [reads, usual](const DevRequest& r, DemoState& s) {
                                   return ++*reads == 1
                                              ? usual(r, s)
                                              : DevResponse::raw(500, "{}", u"application/json"_s);
                               });
        c->amountPaidCtrl()->setText(u"650"_s);
        c->setPaymentMethod(u"POS"_s);
        QStringList shown;
        QObject::connect(c, &InvoiceController::changed, c, [&] {
            if (Snackbar::isShowing() && !shown.contains(Snackbar::latestMessage())) shown.append(Snackbar::latestMessage());
        });
        awaitTask(c->updatePayment());
        QVERIFY(shown.contains(u"Failed to fetch invoice: 500"_s));
        QCOMPARE(byId(c, 12).amountPaid, 650.0);
        QVERIFY(!c->selectedInvoice());
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
        QVERIFY(waitUntil([] { return Snackbar::latestMessage() == u"Payment updated successfully"_s; }));
    }
};

}  // namespace tst_invoice_payment

OVRA_TEST_MAIN(tst_invoice_payment::TestInvoicePayment)
#include "tst_invoice_payment.moc"

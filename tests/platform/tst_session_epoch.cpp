#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "platform/http_client.h"
#include "platform/session_epoch.h"
#include "platform/widgets/snackbar.h"
#include "services/writes_on_their_way.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_session_epoch {

using namespace Qt::Literals::StringLiterals;
using namespace AppClient;

namespace {
// Both businesses sell a product numbered 2: the Ovra till's "Fanta Orange" (ten in stock) and
// Kola's "Claw Hammer".
void stockBothTills(DevServer& server) {
    server.withState([](DemoState& s) {
        s.catalogue.products = PosTestData::products();
        QJsonObject hammer = PosTestData::product(2, u"Claw Hammer"_s, u"Tools"_s, 500, u"KH-2"_s);
        hammer.insert(u"company_id"_s, DemoState::kOtherCompanyId);
        s.catalogue.products.append(hammer);
        s.catalogue.categories = PosTestData::categories();
        return 0;
    });
}

QString cartOf(const PosController* pos) {
    QStringList lines;
    for (const CartItem& line : pos->cartItems())
        lines << u"%1x%2"_s.arg(line.quantity).arg(line.product.id);
    return lines.join(u',');
}

std::optional<int> stockOf(const PosController* pos, const QString& id) {
    for (const Product& p : pos->products())
        if (p.id == id) return p.quantity;
    return std::nullopt;
}

}  // namespace

class TestSessionEpoch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // A request remembers the session it was sent in: its answer, when it comes after a
    // sign-out or after anyone's sign-in, is handed to no one (the awaiting code gets
    // SessionEnded, which no failure handler catches); a request of the new session is answered.
    void answerAfterTheSessionEndedIsDropped_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("sign-out") << u"out"_s;
        QTest::newRow("the same user signs in again") << u"same"_s;
        QTest::newRow("another business signs in") << u"other"_s;
    }
    void answerAfterTheSessionEndedIsDropped() {
        QFETCH(QString, then);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        env.server()->override(u"GET"_s, u"/api/customers"_s,
                               gate.hold(ServerAnswers::raw(200, R"({"data":[]})")));
        const auto ask = [] {
            return HttpClient::send(
                ApiRequest::get(u"/api/customers"_s).sending(ApiHeaders::json()));
        };
        QCoro::Task<ApiResponse> late = ask();
        QVERIFY(waitUntil([&] { return env.server()->requests().size() == 1; }));
        env.auth().logoutLocal();
        if (then == u"same"_s) env.signInAs(DemoState::kAdminEmail);
        if (then == u"other"_s) env.signInAs(DemoState::kOtherAdminEmail);
        gate.release();
        QVERIFY(droppedWithSession(std::move(late)));
        gate.release();
        QCOMPARE(awaitTask(ask()).status, 200);
    }

    // Kola's admin sends a money write; the server holds its answer while the admin signs out
    // anyway and a cashier of another business signs in, rings up a sale of their own and opens
    // the invoices. When the answer comes it reaches no one: no dialog, no message, no receipt,
    // and the cashier's cart, stock and invoices stay as they were.
    void lateAnswerReachesNoOne_data() {
        QTest::addColumn<MoneyWrite>("write");
        QTest::newRow("sale") << MoneyWrite::Sale;
        QTest::newRow("invoice creation") << MoneyWrite::InvoiceCreation;
        QTest::newRow("payment") << MoneyWrite::Payment;
        QTest::newRow("invoice deletion") << MoneyWrite::InvoiceDeletion;
    }
    void lateAnswerReachesNoOne() {
        QFETCH(MoneyWrite, write);
        Client client;
        client.withTill();
        DevServer& server = *client.env.server();
        stockBothTills(server);
        client.signedInAs(DemoState::kOtherAdminEmail, u"/pos"_s);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(server, write, gate));
        QCOMPARE(WritesOnTheirWay::instance().count(), 1);

        server.clearLog();
        ReplyCounter replies;
        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(clickInDialog(u"confirmDialogConfirm"_s));  // "Sign out anyway"
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
        QVERIFY(client.signInOnThePage(DemoState::kCashierEmail, u"/pos"_s));
        auto* pos = Registry::instance().find<PosController>();
        QVERIFY(waitUntil([&] { return !pos->isLoading() && pos->products().size() == 5; }));
        QVERIFY(!pos->isProcessing());          // the till is free for the cashier's own sale
        pos->addToCart(pos->products().at(1));  // their own product 2
        const QString cart = cartOf(pos);
        const std::optional<int> stock = stockOf(pos, u"2"_s);
        QCOMPARE(stock, std::optional<int>(10));
        QVERIFY(tapRow(u"Invoices"_s));
        auto* invoices = InvoiceController::find();
        QVERIFY(invoices);
        QVERIFY(waitUntil(
            [&] { return !invoices->isLoading() && replies.count >= server.requests().size(); }));
        QCOMPARE(WritesOnTheirWay::instance().count(), 0);  // the cashier has nothing on its way
        const qsizetype listed = invoices->allInvoices().size();
        Snackbar::clearAll();
        const qsizetype asked = server.requests().size();

        const int answered = replies.count;
        gate.release();
        QVERIFY(waitUntil([&] { return replies.count > answered; }));
        QTest::qWait(200);  // anything the answer would still set off
        settle();

        QCOMPARE(server.requests().size(), asked);  // nothing read again for it
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY2(!Snackbar::isShowing() && Snackbar::queuedCount() == 0,
                 qPrintable(Snackbar::currentTitle() + u" / "_s + Snackbar::latestMessage()));
        QVERIFY(!pos->lastReceipt());
        QCOMPARE(cartOf(pos), cart);
        QCOMPARE(stockOf(pos, u"2"_s), stock);
        QVERIFY(!pos->isProcessing());
        QCOMPARE(invoices->allInvoices().size(), listed);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
    }
};

}  // namespace tst_session_epoch

OVRA_TEST_MAIN(tst_session_epoch::TestSessionEpoch)
#include "tst_session_epoch.moc"

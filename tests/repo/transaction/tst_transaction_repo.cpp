/*
 * Checks how a sale is written, sent and read back. The first tests look at the request's JSON
 * text alone, with no server. The next ones put a fixed answer on the create path and check
 * whether the repository returns the sale, reports an unread answer or reports a refusal. The last
 * ones use the development server's own handling, once without a token and once for a real sale
 * whose effect on stock and sold lines is read from the server's state.
 */
#include "dev_server.h"
#include "repo/transaction/create_transaction_request.h"
#include "repo/transaction/transaction_repo.h"
#include "repo/unread_write_answer.h"
#include "repo/write_outcome.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_transaction_repo {

using namespace Qt::Literals::StringLiterals;

namespace {
// Gives the same answer to each request and touches neither the request nor the demo state. The
// status and body are captured by value because the handler outlives this call.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, u"application/json"_s);
    };
}

// One unit of product 1 at 300, so the total agrees with the line. The tests that use it are about
// the answer, not the cart.
CreateTransactionRequest oneLine() {
    CreateTransactionRequest request;
    request.totalAmount = 300;
    request.paymentMethod = u"cash"_s;
    request.items = {CreateTransactionItem{1, 1, 300}};
    return request;
}
}  // namespace

class TestTransactionRepo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAmountsWithAFraction_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 100.0 << QByteArray("100.0");
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        QTest::newRow("one decimal") << 160.5 << QByteArray("160.5");
        // 0.1 has no exact binary form; the text is the shortest one that reads back to the same
        // double.
        QTest::newRow("shortest exact form") << 0.1 << QByteArray("0.1");
        // The sum is a different double from 0.3 and needs 17 digits. Rounding it to "0.3" would
        // send another value.
        QTest::newRow("sum with binary noise kept exact")
            << 0.1 + 0.2 << QByteArray("0.30000000000000004");
        // Must not switch to an exponent such as 2.5e+06, which a default six-digit format would
        // give.
        QTest::newRow("large") << 2500000.0 << QByteArray("2500000.0");
    }
    void writesAmountsWithAFraction() {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(CreateTransactionRequest::realText(value), text);
    }

    void requestBodyKeepsItsKeyOrder() {
        CreateTransactionRequest request;
        request.totalAmount = 100;
        request.paymentMethod = u"transfer"_s;
        request.items = {CreateTransactionItem{12, 4, 25}};
        // Compares bytes, because parsed objects are equal whatever their key order. A QJsonObject
        // would write "items" first, as it sorts its keys. The line also shows the order of an
        // item's fields: product 12, quantity 4, price 25, which makes the total of 100.
        QCOMPARE(request.toJson(),
                 QByteArray(R"({"totalAmount":100.0,"paymentMethod":"transfer","items":)"
                            R"([{"product_id":12,"quantity":4,"unit_price":25.0}]})"));
        // It is valid JSON that reads back to the same values.
        const QJsonObject back = QJsonDocument::fromJson(request.toJson()).object();
        QCOMPARE(back.value("items").toArray().first().toObject().value("unit_price").toDouble(),
                 25.0);
    }

    // A 200 or 201 gives the sale it records; one whose body or "data" cannot be read as a sale
    // fails as an unread answer (the sale may or may not be recorded), in the words of the other
    // failures: the prefix, then the text form of what could not be read.
    void readsTheRecordedSale_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");  // empty: unread
        QTest::addColumn<QString>("unread");
        // The id is a number in the JSON and a text in the sale.
        QTest::newRow("201, under data")
            << 201 << QByteArray(R"({"status":"success","data":{"id":7}})") << "7"
            << "";
        // Without "data" the body itself is the sale. An amount written as a text does not make it
        // unreadable.
        QTest::newRow("200, the whole body")
            << 200 << QByteArray(R"({"id":8,"totalAmount":"10.00"})") << "8"
            << "";
        // A null "data" counts as missing, so the id is taken from beside it.
        QTest::newRow("null data: the whole body")
            << 200 << QByteArray(R"({"id":9,"data":null})") << "9"
            << "";
        QTest::newRow("not JSON") << 200 << QByteArray("Created") << ""
                                  << "the answer is not a JSON object";
        QTest::newRow("an HTML page") << 200 << QByteArray("<html><body>Portal</body></html>") << ""
                                      << "the answer is not a JSON object";
        QTest::newRow("cut short") << 201 << QByteArray(R"({"data":{"id":)") << ""
                                   << "the answer is not a JSON object";
        // The length is given because the bytes end in two NULs: 8 bytes of signature and 2 NULs
        // make 10. Without it the array would stop at the first NUL.
        QTest::newRow("binary") << 200 << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << ""
                                << "the answer is not a JSON object";
        QTest::newRow("data not an object") << 201 << QByteArray(R"({"data":[1,2]})") << ""
                                            << "\"data\" is not an object";
        QTest::newRow("a list") << 201 << QByteArray("[]") << ""
                                << "the answer is not a JSON object";
        // The id could be read, but one member of the wrong type makes the whole sale unread.
        QTest::newRow("not a transaction")
            << 201 << QByteArray(R"({"data":{"id":10,"paymentMethod":5}})") << ""
            << "\"paymentMethod\" of a transaction is not a text";
    }
    void readsTheRecordedSale() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(QString, unread);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/createTransaction"_s, answer(status, body));
        TransactionRepo repo;
        try {
            const Transaction sale = awaitTask(repo.createTransaction(oneLine()));
            QCOMPARE(sale.id, id);
        } catch (const UnreadWriteAnswer& e) {
            // A row that expects a sale has an empty `unread`, so an exception there fails here
            // with its message.
            QVERIFY2(!unread.isEmpty(), qPrintable(e.message()));
            QCOMPARE(
                e.message(),
                u"Error creating transaction: Exception: Unexpected response format: "_s + unread);
            // The status reported success, so the failure must not pass for a sale that was
            // refused.
            QCOMPARE(WriteOutcome::of(e).state(), WriteOutcome::State::Unknown);
        }
        // One POST even when the answer could not be read: sending again could record the sale
        // twice.
        QCOMPARE(env.server()->requests(u"POST"_s, u"/api/createTransaction"_s).size(), 1);
    }

    void reportsWhyTheServerRefused_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("message") << 422 << QByteArray(R"({"message":"Out of stock","error":"x"})")
                                 << "Out of stock";
        // An empty or null "message" gives way to "error". When both have a text, as in the row
        // before, "message" wins.
        QTest::newRow("empty message, error")
            << 422 << QByteArray(R"({"message":"","error":"Bad cart"})") << "Bad cart";
        QTest::newRow("null message, error")
            << 400 << QByteArray(R"({"message":null,"error":"Bad cart"})") << "Bad cart";
        QTest::newRow("neither") << 500 << QByteArray(R"({"status":"error"})")
                                 << "Transaction creation failed";
        QTest::newRow("not JSON") << 502 << QByteArray("<html>Bad gateway</html>")
                                  << "Transaction creation failed";
        QTest::newRow("not an object")
            << 500 << QByteArray(R"(["Out of stock"])") << "Transaction creation failed";
        // 204 is a success status too, but only 200 and 201 count as a recorded sale.
        QTest::newRow("204 is not a recorded sale")
            << 204 << QByteArray() << "Transaction creation failed";
    }
    void reportsWhyTheServerRefused() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/createTransaction"_s, answer(status, body));
        TransactionRepo repo;
        try {
            awaitTask(repo.createTransaction(oneLine()));
            // Reached only when the call returns a sale; without it a missing exception would pass
            // unnoticed.
            QFAIL("no failure");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), u"Error creating transaction: Exception: "_s + reason);
        }
    }

    // Unlike the settings fetch, creating a sale does not stop when there is no token. The request
    // goes out, and the reason in the message is the server's own.
    void sendsWithoutATokenAndReportsTheRefusal() {
        TestEnv env(true);
        TransactionRepo repo;
        try {
            awaitTask(repo.createTransaction(oneLine()));
            QFAIL("no failure");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), u"Error creating transaction: Exception: Unauthenticated."_s);
        }
        const QList<LoggedRequest> log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        // The header is left out altogether, not sent with an empty token.
        QVERIFY(!log.first().headers.contains(u"authorization"_s));
    }

    void localServerRecordsTheSaleAndLowersStock() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // Takes a position in the product list, not a product id. It reads the state anew on each
        // call, so it can be used before and after the sale.
        const auto stockOf = [&](int row) {
            return env.server()->withState([row](DemoState& s) {
                return s.catalogue.products.at(row).toObject().value("quantity").toInteger();
            });
        };
        const qint64 before = stockOf(4);
        CreateTransactionRequest request;
        request.totalAmount = 900;
        request.paymentMethod = u"pos"_s;
        // Product id 5 has to be the product at position 4 of the list, or the stock check below
        // would look at another one. Two units at 450 make the total of 900.
        request.items = {CreateTransactionItem{5, 2, 450}};
        const Transaction sale = awaitTask(TransactionRepo().createTransaction(request));
        QCOMPARE(sale.totalAmount, 900.0);
        QCOMPARE(sale.paymentMethod, u"pos"_s);
        QCOMPARE(sale.items.size(), 1);
        QCOMPARE(sale.items.first().unitPrice, 450.0);
        QCOMPARE(sale.items.first().quantity, 2);
        // Stock stops at zero: 10 before the sale gives 8, and 1 gives 0 and not -1.
        QCOMPARE(stockOf(4), qMax<qint64>(0, before - 2));
        // Taken after the first sale, as the mark that the refused one must leave unchanged.
        const qsizetype stored =
            env.server()->withState([](DemoState& s) { return s.sales.soldLines.size(); });
        QVERIFY(stored >= 1);

        // A product of no business of the cashier's is refused and nothing changes.
        request.items = {CreateTransactionItem{999999, 1, 1}};
        // The sale must fail as an AppError; the count that follows shows that it left no sold
        // line behind.
        QVERIFY_THROWS_EXCEPTION(AppError, awaitTask(TransactionRepo().createTransaction(request)));
        QCOMPARE(env.server()->withState([](DemoState& s) { return s.sales.soldLines.size(); }),
                 stored);
    }
};

}  // namespace tst_transaction_repo

OVRA_TEST_MAIN(tst_transaction_repo::TestTransactionRepo)
#include "tst_transaction_repo.moc"

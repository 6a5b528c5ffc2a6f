/*
 * Runs the transaction repository's two reads, the sales and the sold lines, against an in-process
 * demo server and checks both results and failure texts. Each case makes its own TestEnv, signs in
 * where a session is wanted, and may replace a route's answer with override before the read is
 * awaited. Failure cases go through outcome(), which turns a thrown AppError into a string that a
 * table row can state. The last case hands a sale straight to the server and expects both reads to
 * return it.
 */
#include "dev_server.h"
#include "repo/transaction/transaction_repo.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QSet>
#include <QtTest>

namespace tst_transaction_repo_reads {

using namespace Qt::Literals::StringLiterals;

namespace {
// The lambda captures status and body by value because the server runs the handler later, after
// this function has returned. The request and the demo state are ignored, so the answer is the
// same whatever was sent.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) { return DevResponse::raw(status, body, u"application/json"_s); };
}

// The failure text of a read, or "ok" when it succeeded.
QString outcome(bool items) {
    TransactionRepo repo;
    // Only AppError becomes text. An exception of another type passes through and fails the
    // calling test instead of being compared as a message.
    try {
        if (items)
            awaitTask(repo.fetchTransactionItems());
        else
            awaitTask(repo.fetchTransactionList());
        return u"ok"_s;
    } catch (const AppError& e) {
        return e.message();
    }
}
}  // namespace

class TestTransactionRepoReads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo business's history comes back whole, every sold line belonging to a listed sale,
    // with the bearer token on both reads.
    void readsTheDemoHistory() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        TransactionRepo repo;
        const QList<Transaction> sales = awaitTask(repo.fetchTransactionList());
        const QList<TransactionItem> lines = awaitTask(repo.fetchTransactionItems());
        QVERIFY2(sales.size() >= 200, qPrintable(QString::number(sales.size())));
        QVERIFY(lines.size() >= sales.size());

        QSet<QString> ids;
        for (const Transaction& t : sales) {
            ids.insert(t.id);
            QVERIFY(t.dateTime().has_value());
            QVERIFY(t.totalAmount > 0);
            QVERIFY(t.cashierName && !t.cashierName->isEmpty());
        }
        // A repeated id would leave the set smaller than the list, so equal sizes show that the
        // ids are unique.
        QCOMPARE(ids.size(), sales.size());
        for (const TransactionItem& line : lines) {
            QVERIFY(ids.contains(line.transactionId));
            QVERIFY(!line.product.itemName.isEmpty());
            QVERIFY(!line.product.itemName.startsWith(u"Product #"_s));
        }
        const QString token = env.auth().token().value_or(QString());
        // Covers whatever the server logged, not just two known entries: a request with another
        // method, or without the token, fails the case.
        for (const LoggedRequest& r : env.server()->requests()) {
            QCOMPARE(r.method, u"GET"_s);
            QCOMPARE(r.headers.value(u"authorization"_s), u"Bearer "_s + token);
        }
    }

    // Every way a read can fail ends in one failure naming the list and the reason.
    void failures_data() {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        const QString list = u"Error fetching transaction list: "_s;
        const QString items = u"Error fetching transaction items: "_s;
        QTest::newRow("list: server error") << false << 500 << QByteArray(R"({"message":"boom"})")
                                            << list + u"Failed to load transactions: 500"_s;
        // The body is a valid empty list, so the status alone must cause the failure: the read may
        // not accept the whole 2xx range.
        QTest::newRow("list: 201 is not success") << false << 201 << QByteArray(R"({"data":[]})")
                                                  << list + u"Failed to load transactions: 201"_s;
        QTest::newRow("items: refused") << true << 403 << QByteArray("{}")
                                        << items + u"Failed to load transaction items: 403"_s;
        QTest::newRow("list: not JSON") << false << 200 << QByteArray("<html>") << list + u"Unexpected response format"_s;
        QTest::newRow("list: data not a list") << false << 200 << QByteArray(R"({"data":{"id":1}})")
                                               << list + u"Unexpected response format: \"data\" is not a list"_s;
        QTest::newRow("list: an entry not an object") << false << 200 << QByteArray(R"({"data":[1]})")
                                                      << list + u"Unexpected response format"_s;
        QTest::newRow("list: a wrongly typed sale") << false << 200
                                                    << QByteArray(R"({"data":[{"id":1},{"id":2,"status":3}]})")
                                                    << list + u"Unexpected response format: \"status\""_s;
        QTest::newRow("items: quantity as text") << true << 200 << QByteArray(R"({"data":[{"id":1,"quantity":"2"}]})")
                                                 << items + u"Unexpected response format: \"quantity\""_s;
        // The reason for a dropped connection has no fixed text here, so the row gives only the
        // prefix and failures() checks that something follows it.
        QTest::newRow("items: connection dropped") << true << 0 << QByteArray() << items;
    }
    void failures() {
        QFETCH(bool, items);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString path = items ? u"/api/allTransProduct"_s : u"/api/allTransaction"_s;
        if (status == 0)
            env.server()->override(u"GET"_s, path, [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        else
            env.server()->override(u"GET"_s, path, answer(status, body));
        const QString text = outcome(items);
        QVERIFY2(text.startsWith(message), qPrintable(text));
        // With a status of 0 the message is just the prefix, so the text must be longer, that is,
        // give some reason. For the other rows the right-hand side is true and startsWith has
        // already done the check.
        QVERIFY(text.size() > message.size() || status != 0);
    }

    // A missing or null "data" is an empty history.
    void emptyData_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})");
        QTest::newRow("null data") << QByteArray(R"({"data":null})");
        QTest::newRow("empty list") << QByteArray(R"({"data":[]})");
    }
    void emptyData() {
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/allTransaction"_s, answer(200, body));
        TransactionRepo repo;
        QVERIFY(awaitTask(repo.fetchTransactionList()).isEmpty());
    }

    // Without a session the read is still sent; the server's refusal is the failure.
    void withoutASessionTheServerRefuses() {
        TestEnv env(true);
        QCOMPARE(outcome(false), u"Error fetching transaction list: Failed to load transactions: 401"_s);
        // Exactly one request shows that the client neither stopped before sending nor repeated
        // the refused read.
        QCOMPARE(env.server()->requests().size(), 1);
        QVERIFY(!env.server()->requests().first().headers.contains(u"authorization"_s));
    }

    // A sale recorded at the point of sale is listed with its lines and the cashier's name.
    void aRecordedSaleIsListed() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // Taken before the sale is posted, because the new sale is expected to receive this number
        // as its id.
        const qint64 before = env.server()->withState([](DemoState& s) { return s.sales.nextTransactionId; });
        DevRequest post;
        post.method = u"POST"_s;
        post.path = u"/api/createTransaction"_s;
        // Dereferencing the token relies on the sign-in above; without a session the optional
        // would be empty.
        post.headers.insert(u"authorization"_s, u"Bearer "_s + *env.auth().token());
        post.body = R"({"totalAmount":2500.0,"paymentMethod":"transfer","items":[{"product_id":1,"quantity":2,"unit_price":1250.0}]})";
        // handle() is called directly, so the sale reaches the server without passing through the
        // repository under test. Two units at 1250.0 give the total of 2500.0.
        QCOMPARE(env.server()->handle(post).status, 201);

        TransactionRepo repo;
        const QList<Transaction> sales = awaitTask(repo.fetchTransactionList());
        const QList<TransactionItem> lines = awaitTask(repo.fetchTransactionItems());
        const QString id = QString::number(before);
        // The list also holds the demo history, so the sale is looked up by id, not by position.
        // The check against end() must come before the iterator is used, as QVERIFY leaves the
        // function when it fails.
        const auto sale = std::find_if(sales.begin(), sales.end(), [&](const Transaction& t) { return t.id == id; });
        QVERIFY(sale != sales.end());
        QCOMPARE(sale->totalAmount, 2500.0);
        QCOMPARE(sale->paymentMethod, u"transfer"_s);
        QCOMPARE(sale->cashierName.value_or(QString()), u"Tunde Bello"_s);
        const auto soldLine = std::find_if(lines.begin(), lines.end(), [&](const TransactionItem& l) { return l.transactionId == id; });
        QVERIFY(soldLine != lines.end());
        QCOMPARE(soldLine->quantity, 2);
        QCOMPARE(soldLine->unitPrice, 1250.0);
    }
};

}  // namespace tst_transaction_repo_reads

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// meta-object code to be compiled.
OVRA_TEST_MAIN(tst_transaction_repo_reads::TestTransactionRepoReads)
#include "tst_transaction_repo_reads.moc"

/*
 * Tests how a TransactionController joins sales with their sold lines, orders, searches, filters
 * and pages them, and what it keeps when a load fails. Helpers build the JSON of sales as text and
 * put it behind the two read paths; the controller then fetches it as it would from a server. The
 * tests compare mostly ids, because their order shows both which sales passed and how they were
 * sorted. The order of sales is tested on the static join() alone, without a server. One test uses
 * the registered controller, which loads by itself, while the others start each load by hand.
 */
#include "controllers/transaction/transaction_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace tst_transaction_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
// The data is pasted into the answer as text, so it must already be a valid JSON array. It is
// captured by copy, as the handler outlives the call that made it.
DevServer::Handler list(const QByteArray& data) {
    return [data](const DevRequest&, DemoState&) {
        return DevResponse::raw(200, "{\"status\":\"success\",\"data\":" + data + "}", u"application/json"_s);
    };
}

// The server answers the two reads with these lists.
void serve(TestEnv& env, const QByteArray& sales, const QByteArray& lines = "[]") {
    // Both paths are set together, since one load reads both. A later call or override for the
    // same path takes the place of the earlier one.
    env.server()->override(u"GET"_s, u"/api/allTransaction"_s, list(sales));
    env.server()->override(u"GET"_s, u"/api/allTransProduct"_s, list(lines));
}

// A sale as JSON with a time on the given day of January 2026.
QByteArray sale(int id, int day, const char* method = "cash", const char* status = nullptr, const char* cashier = "Ada") {
    // The amount is a text made from the id, for example "4200.00" for 42. The day is padded to
    // two digits, so 7 becomes "07" and the date stays a valid ISO one.
    QJsonObject o{{u"id"_s, id}, {u"totalAmount"_s, u"%1.00"_s.arg(id * 100)}, {u"paymentMethod"_s, QString::fromUtf8(method)},
                  {u"cashier_name"_s, QString::fromUtf8(cashier)},
                  {u"created_at"_s, u"2026-01-%1T10:00:00.000000Z"_s.arg(day, 2, 10, QLatin1Char('0'))}};
    // With a null status the key is left out altogether, which is a different case from an empty
    // or a named status in the filter tests.
    if (status) o.insert(u"status"_s, QString::fromUtf8(status));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Joins ready JSON texts; an empty list gives "[]", which is still a valid answer.
QByteArray array(const QList<QByteArray>& entries) { return "[" + entries.join(',') + "]"; }

// Keeps the order of the transactions, so a comparison checks the sorting as well as the
// selection.
QStringList ids(const QList<Transaction>& transactions) {
    QStringList out;
    for (const Transaction& t : transactions) out.append(t.id);
    return out;
}

// Seven sales, newest first by id 7..1, with a mix of methods, statuses and cashiers.
QByteArray sevenSales() {
    // The sale of day 7 has the id 42, so that a search for "4" finds two sales. The spellings are
    // mixed on purpose of the filter rows: "pos" and "POS" as methods, and "success" in lower case
    // beside sales with no status at all.
    return array({sale(1, 1, "cash"), sale(2, 2, "pos", "Failed"), sale(3, 3, "transfer", "Pending", "Bola"),
                  sale(4, 4, "cash", "success"), sale(5, 5, "POS"), sale(6, 6, "transfer", "Refunded"),
                  sale(42, 7, "cash", nullptr, "Chi")});
}

// Returns once the fetch has ended, whether it worked or not, so callers that care check error().
// The controller is not registered here; nothing is loaded before fetchTransactions() is called.
std::unique_ptr<TransactionController> loaded(TestEnv& env, const QByteArray& sales, const QByteArray& lines = "[]") {
    serve(env, sales, lines);
    auto controller = std::make_unique<TransactionController>();
    awaitTask(controller->fetchTransactions());
    return controller;
}
}  // namespace

// Each test makes its own TestEnv and controller, so pages, filters and overrides do not carry
// over from one row to the next.
class TestTransactionController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sold lines go to their sale by exact id, in arrival order; the joined quantity is theirs.
    void joinsSalesAndLines_data() {
        QTest::addColumn<QByteArray>("sales");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QStringList>("names");

        // The two lines give 1 + 4 = 5, which replaces the reported total_quantity of 2 instead of
        // being added to it.
        QTest::newRow("lines replace the reported quantity")
            << QByteArray(R"([{"id":1,"total_quantity":2}])")
            << QByteArray(R"([{"transaction_id":1,"quantity":1,"product":{"itemName":"A"}},)"
                          R"({"transaction_id":1,"quantity":4,"product":{"itemName":"B"}}])")
            << "1" << 5 << QStringList{u"A"_s, u"B"_s};
        // The only line belongs to sale 9, so sale 2 falls back on the items inside its own
        // record, and its quantity of 3 is taken from them.
        QTest::newRow("no lines: own quantity and own items")
            << QByteArray(R"([{"id":2,"items":[{"quantity":3,"product":{"itemName":"Own"}}]}])")
            << QByteArray(R"([{"transaction_id":9,"quantity":1}])") << "2" << 3 << QStringList{u"Own"_s};
        QTest::newRow("no lines and no quantity") << QByteArray(R"([{"id":3}])") << QByteArray("[]") << "3" << 0 << QStringList{};
        // The number 7 becomes the text "7", which is not "07". Comparing the ids as numbers would
        // wrongly give this sale a quantity of 2.
        QTest::newRow("ids compared as exact texts")
            << QByteArray(R"([{"id":"07"}])") << QByteArray(R"([{"transaction_id":7,"quantity":2}])") << "07" << 0
            << QStringList{};
        // The number 8 and the text "8" become the same text and match. The line has no product
        // name, so the row is named after its product_id.
        QTest::newRow("numeric and text ids of the same value match")
            << QByteArray(R"([{"id":8}])") << QByteArray(R"([{"transaction_id":"8","quantity":2,"product_id":5}])") << "8" << 2
            << QStringList{u"Product #5"_s};
    }
    void joinsSalesAndLines() {
        QFETCH(QByteArray, sales);
        QFETCH(QByteArray, lines);
        QFETCH(QString, id);
        QFETCH(int, quantity);
        QFETCH(QStringList, names);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto c = loaded(env, sales, lines);
        // Checked first, so that a failed load is reported with its reason and not as a wrong
        // number of sales.
        QVERIFY2(c->error().isEmpty(), qPrintable(c->error()));
        QCOMPARE(c->transactions().size(), 1);
        const Transaction& t = c->transactions().first();
        QCOMPARE(t.id, id);
        QCOMPARE(t.displayTotalQuantity(), quantity);
        QStringList shown;
        // Reads the rows meant for display, which are the joined lines or, without any, the sale's
        // own items.
        for (const TransactionLineItem& row : t.displayLineItems()) shown.append(row.name);
        QCOMPARE(shown, names);
    }

    // Newest first; a sale without a readable time counts as made now: after one dated later
    // than now, before every one dated earlier, in the order received among themselves.
    void ordersNewestFirst() {
        // The "mid" sale has no created_at and is placed by its updated_at. "none" and "bad" both
        // count as now and keep their order of arrival, which needs a stable order among equal
        // times. They come before "new" because its date, 2 January 2026, is already in the past
        // when the test runs.
        const QList<Transaction> sorted = TransactionController::join(
            {Transaction::fromJson({{u"id"_s, u"old"_s}, {u"created_at"_s, u"2025-06-01T08:00:00Z"_s}}),
             Transaction::fromJson({{u"id"_s, u"later"_s}, {u"created_at"_s, u"2999-01-01T00:00:00Z"_s}}),
             Transaction::fromJson({{u"id"_s, u"none"_s}}),
             Transaction::fromJson({{u"id"_s, u"bad"_s}, {u"created_at"_s, u"soon"_s}}),
             Transaction::fromJson({{u"id"_s, u"new"_s}, {u"created_at"_s, u"2026-01-02"_s}}),
             Transaction::fromJson({{u"id"_s, u"mid"_s}, {u"updated_at"_s, u"2025-12-01T08:00:00+01:00"_s}})},
            {});
        QCOMPARE(ids(sorted), (QStringList{u"later"_s, u"none"_s, u"bad"_s, u"new"_s, u"mid"_s, u"old"_s}));
    }

    void searchesAndFilters_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("nothing narrows") << "" << "All" << "All"
                                         << QStringList{u"42"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s};
        // Matches part of the number, so "4" finds 4 as well as 42.
        QTest::newRow("digits of the number") << "4" << "All" << "All" << QStringList{u"42"_s, u"4"_s};
        // The number can also be searched in its shown form, with a prefix and zeros up to five
        // digits: 42 is found as "txn00042".
        QTest::newRow("number in any case") << "txn00042" << "All" << "All" << QStringList{u"42"_s};
        QTest::newRow("payment code") << "transfer" << "All" << "All" << QStringList{u"6"_s, u"3"_s};
        // For the search a missing status reads as success, so 42, 5 and 1 are found together with
        // 4, which has the word itself.
        QTest::newRow("success finds sales without a status")
            << "success" << "All" << "All" << QStringList{u"42"_s, u"5"_s, u"4"_s, u"1"_s};
        QTest::newRow("cashier") << "bola" << "All" << "All" << QStringList{u"3"_s};
        QTest::newRow("product name of a line") << "milo" << "All" << "All" << QStringList{u"5"_s};
        // The search text is not trimmed: "cash " with its blank is part of no searched text, so
        // even the cash sales are not found.
        QTest::newRow("trailing blank is kept") << "cash " << "All" << "All" << QStringList{};
        // Unlike the search, the status filter compares case exactly. Sale 4 with "success" drops
        // out, while the sales without a status pass.
        QTest::newRow("status Success: missing status passes, lower case does not")
            << "" << "Success" << "All" << QStringList{u"42"_s, u"5"_s, u"1"_s};
        QTest::newRow("status Failed") << "" << "Failed" << "All" << QStringList{u"2"_s};
        QTest::newRow("payment POS matches any case") << "" << "All" << "POS" << QStringList{u"5"_s, u"2"_s};
        // The filters narrow each other: of the cash sales 42, 4 and 1, the status filter removes
        // 4.
        QTest::newRow("both filters") << "" << "Success" << "Cash" << QStringList{u"42"_s, u"1"_s};
        // Sale 3 is the only pending transfer, but its cashier is Bola, so the search for "ada"
        // leaves nothing. All three conditions must hold.
        QTest::newRow("search and filters") << "ada" << "Pending" << "Transfer" << QStringList{};
    }
    void searchesAndFilters() {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(QString, payment);
        QFETCH(QStringList, found);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Only sale 5 gets a line, so a search for "milo" can find it only through the joined
        // product name.
        auto c = loaded(env, sevenSales(), R"([{"transaction_id":5,"quantity":1,"product":{"itemName":"Milo Tin"}}])");
        c->onSearchChanged(search);
        c->onStatusChanged(status);
        c->onPaymentMethodChanged(payment);
        QCOMPARE(ids(c->filteredTransactions()), found);
    }

    void pagesOfFive() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto c = loaded(env, sevenSales());
        // Seven sales at five a page need two pages, the second with the two oldest.
        QCOMPARE(c->totalPages(), 2);
        QCOMPARE(c->paginatedTransactions().size(), 5);
        c->previousPage();  // page 1: nothing before it
        QCOMPARE(c->currentPage(), 1);
        c->nextPage();
        QCOMPARE(c->currentPage(), 2);
        QCOMPARE(ids(c->paginatedTransactions()), (QStringList{u"2"_s, u"1"_s}));
        c->goToPage(3);  // beyond the last page
        QCOMPARE(c->currentPage(), 2);
        // A page out of range is ignored and not moved to the nearest valid one: from page 2,
        // goToPage(0) stays on 2 and does not go to 1.
        c->goToPage(0);
        QCOMPARE(c->currentPage(), 2);
        c->nextPage();
        QCOMPARE(c->currentPage(), 2);

        // Any change of the search or a filter goes back to page 1.
        c->onSearchChanged(QString());
        // The search was empty before as well, so the call alone resets the page, not a change of
        // the text.
        QCOMPARE(c->currentPage(), 1);
        // Goes back to page 2 first, as the next check would otherwise pass without any reset. The
        // same holds for the payment filter below.
        c->goToPage(2);
        c->onStatusChanged(u"All"_s);
        QCOMPARE(c->currentPage(), 1);
        c->goToPage(2);
        c->onPaymentMethodChanged(QString());  // none means "All"
        QCOMPARE(c->paymentFilter(), u"All"_s);
        QCOMPARE(c->currentPage(), 1);

        // Nothing passes: one empty page.
        c->onSearchChanged(u"no such sale"_s);
        // The number of pages never drops to 0, so the current page 1 stays within range even with
        // nothing to show.
        QCOMPARE(c->totalPages(), 1);
        QVERIFY(c->paginatedTransactions().isEmpty());
    }

    // A failed load keeps what was shown and says why; it is never silent.
    void failedLoads_data() {
        QTest::addColumn<QString>("failing");  // the read that fails
        QTest::addColumn<QString>("message");
        // The message names the step that failed and ends with the HTTP status; the server's own
        // text "down" does not appear in it.
        QTest::newRow("sales read") << "/api/allTransaction" << "Error fetching transaction list: Failed to load transactions: 500";
        QTest::newRow("lines read after the sales") << "/api/allTransProduct"
                                                    << "Error fetching transaction items: Failed to load transaction items: 500";
    }
    void failedLoads() {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto c = loaded(env, sevenSales());
        // Moves off page 1, so the check below can tell a page that was kept from one that was
        // reset.
        c->nextPage();
        // Replaces just the failing read; the other one still answers with the list set by
        // loaded().
        env.server()->override(u"GET"_s, failing, [](const DevRequest&, DemoState&) { return DevResponse::error(500, u"down"_s); });
        // Attached after the first good load, so it counts only signals of the failing one.
        QSignalSpy errors(c.get(), &TransactionController::errorChanged);
        awaitTask(c->fetchTransactions());
        QCOMPARE(c->error(), message);
        QVERIFY(!c->isLoading());
        QCOMPARE(c->transactions().size(), 7);
        QCOMPARE(c->currentPage(), 2);
        QVERIFY(errors.count() >= 1);

        // A load that works again clears the failure.
        env.server()->clearOverrides();
        // Clearing the overrides also removed the seven sales, so both reads are set again before
        // the next load. A single sale fills only one page, so page 2 cannot stay current.
        serve(env, array({sale(9, 9)}));
        awaitTask(c->fetchTransactions());
        QVERIFY(c->error().isEmpty());
        QCOMPARE(ids(c->transactions()), QStringList{u"9"_s});
        QCOMPARE(c->currentPage(), 1);
    }

    // Registered for its page, the controller loads the history at once; a page opened over an
    // earlier one finds that controller and sends nothing more.
    void registrationLoads() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // No list is set here, so the demo state's own history answers. The load is already
        // running when this call returns.
        auto* c = TransactionController::findOrRegister();
        QVERIFY(c->isLoading());
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(c->transactions().size() >= 200);
        // Taken only after the load has ended, so a request sent later can come only from the
        // second findOrRegister().
        const qsizetype sent = env.server()->requests().size();
        QCOMPARE(TransactionController::findOrRegister(), c);
        QVERIFY(!c->isLoading());
        QCOMPARE(env.server()->requests().size(), sent);
    }
};

}  // namespace tst_transaction_controller

// The .moc include below belongs to the Q_OBJECT class above and must come after its declaration.
OVRA_TEST_MAIN(tst_transaction_controller::TestTransactionController)
#include "tst_transaction_controller.moc"

/*
 * Checks the dashboard's reads (statistics, revenue and sales metrics, top categories, top
 * products) against the local server. One test reads the demo figures and inspects the logged
 * headers; the table tests put a fixed answer in place of a path with serve() and compare either
 * the decoded values or the failure as FailureText::whole gives it. The reads differ in which
 * status codes they accept, in whether they look at "status", and in how they wrap a failure, and
 * the tables pin down those differences. Apart from the test without a session, the tests sign in
 * before reading.
 */
#include "dev_server.h"
#include "repo/failure_text.h"
#include "repo/metrics/revenue_metrics_repo.h"
#include "repo/metrics/sales_metrics_repo.h"
#include "repo/product/product_repo.h"
#include "repo/statistics/statistics_repo.h"
#include "repo/statistics/top_selling_category_repo.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

#include <memory>

namespace tst_dashboard_repos {

using namespace Qt::Literals::StringLiterals;

namespace {
// Status and body are captured by value because the handler runs later, after this function has
// returned.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, u"application/json"_s);
    };
}

// Replaces the answer of one GET path. A status of 0 is no HTTP code here but asks for a dropped
// connection, which lets the "no answer" rows share the tables with real answers.
void serve(TestEnv& env, const QString& path, int status, const QByteArray& body) {
    if (status == 0)
        env.server()->override(
            u"GET"_s, path, [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
    else
        env.server()->override(u"GET"_s, path, answer(status, body));
}

// The failure of a read as it reads whole (what the dashboard's cards show), or "ok".
template <class T>
QString failureOf(QCoro::Task<T> task) {
    // The task is awaited inside the try, so a failure raised within the coroutine surfaces here.
    // Whatever value the read gives is dropped; only success or the failure text counts.
    try {
        awaitTask(std::move(task));
        return u"ok"_s;
    } catch (const std::exception& e) {
        return FailureText::whole(e);
    }
}

// Gives the two metrics reads one type, a task without a value, so that one table can drive both
// through failureOf(). The period is taken by value: a coroutine keeps its own copy across
// suspensions, while a reference could outlive its text.
QCoro::Task<void> readMetrics(bool sales, QString period) {
    if (sales)
        co_await SalesMetricsRepo().fetchSalesMetrics(period);
    else
        co_await RevenueMetricsRepo().fetchRevenueMetrics(period);
}
}  // namespace

class TestDashboardRepos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo business's figures, read with the session's token.
    void readsTheDemoFigures() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Statistics s = awaitTask(StatisticsRepo().fetchStatistics());
        QVERIFY(s.products.totalProducts > 0);
        QVERIFY(s.overall.totalTransactions > 0);
        QVERIFY(s.financial.totalRevenue > 750000);
        const RevenueMetrics daily =
            awaitTask(RevenueMetricsRepo().fetchRevenueMetrics(u"daily"_s));
        QCOMPARE(daily.chartData.size(), 30);
        // The flags gather over the whole series, so the loss and the large profit may fall on
        // different days.
        bool loss = false, large = false;
        for (const RevenueChartData& p : daily.chartData) {
            loss = loss || p.profit < 0;
            large = large || p.profit > 750000;
        }
        QVERIFY2(loss && large, "the demo days include a loss and a profit above 750,000");
        // The number of points depends on the period: 12 for monthly against 30 for daily.
        QCOMPARE(awaitTask(SalesMetricsRepo().fetchSalesMetrics(u"monthly"_s)).chartData.size(),
                 12);
        QVERIFY(!awaitTask(TopSellingCategoryRepo().fetchTopSellingCategories())
                     .data.chartData.isEmpty());
        QVERIFY(!awaitTask(ProductRepo().fetchTopProducts()).chartData.isEmpty());

        // Dereferencing the token relies on the sign-in at the top of the test.
        const QString bearer = u"Bearer "_s + *env.auth().token();
        const QList<LoggedRequest> log = env.server()->requests();
        // One request for each of the five reads above. The sign-in adds none to the log, so a
        // further read in this test would change the number.
        QCOMPARE(log.size(), 5);
        for (const LoggedRequest& r : log) {
            QCOMPARE(r.method, u"GET"_s);
            QCOMPARE(r.headers.value(u"authorization"_s), bearer);
            // The metrics reads send no "Accept"; all five send the JSON content type.
            QCOMPARE(r.headers.value(u"accept"_s),
                     r.path.endsWith(u"-metrics"_s) ? QString() : u"application/json"_s);
            QCOMPARE(r.headers.value(u"content-type"_s), u"application/json"_s);
        }
    }

    // The statistics come from "data", or from the whole answer when "data" is missing or null.
    void statisticsWhereverTheyAre_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("under data")
            << QByteArray(R"({"status":"success","data":{"products":{"totalProducts":9}}})");
        QTest::newRow("at the top") << QByteArray(R"({"products":{"totalProducts":9}})");
        // A null "data" counts as missing, so the products beside it are read. The metrics reads
        // treat the same null as a failure.
        QTest::newRow("data null") << QByteArray(R"({"data":null,"products":{"totalProducts":9}})");
    }
    void statisticsWhereverTheyAre() {
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        serve(env, u"/api/statistics"_s, 200, body);
        QCOMPARE(awaitTask(StatisticsRepo().fetchStatistics()).products.totalProducts, 9);
    }

    // Every failure of the statistics read is one failure naming it; only 200 is success.
    void statisticsFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        // The text each failure of this read starts with; the rows add the reason.
        const QString prefix = u"Exception: Error fetching statistics: "_s;
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"boom"})")
                             << prefix + u"Failed to load statistics: 500"_s;
        // The body would be acceptable, so the row fails on the status code alone.
        QTest::newRow("201") << 201 << QByteArray(R"({"data":{}})")
                             << prefix + u"Failed to load statistics: 201"_s;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                                  << prefix + u"Invalid response from the server"_s;
        // A list under "data" is neither an object nor missing, so there is no falling back to the
        // whole answer.
        QTest::newRow("data a list")
            << 200 << QByteArray(R"({"data":[]})") << prefix + u"Unexpected response format"_s;
        // A text is not converted to a number even when it holds digits, and the failure names the
        // key. The answer has no "data", so "overall" is read from the top level.
        QTest::newRow("count as a text")
            << 200 << QByteArray(R"({"overall":{"totalTransactions":"12"}})")
            << prefix + u"Unexpected response format: \"totalTransactions\""_s;
        // Only the prefix is fixed here, since the rest would be the network's own wording.
        QTest::newRow("no answer") << 0 << QByteArray() << prefix;
    }
    void statisticsFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        serve(env, u"/api/statistics"_s, status, body);
        const QString got = failureOf(StatisticsRepo().fetchStatistics());
        // Compares the beginning only, which leaves room for details after the expected text; the
        // second argument prints the whole text when the check fails.
        QVERIFY2(got.startsWith(failure), qPrintable(got));
    }

    // Without a session the statistics and category reads are sent all the same, without a
    // token, and the server's refusal is the failure; the products read is not sent at all.
    void withoutASession() {
        TestEnv env(true);
        QCOMPARE(failureOf(StatisticsRepo().fetchStatistics()),
                 u"Exception: Error fetching statistics: Failed to load statistics: 401"_s);
        // The category failure carries no "Error fetching" part, unlike the statistics failure
        // above.
        QCOMPARE(failureOf(TopSellingCategoryRepo().fetchTopSellingCategories()),
                 u"Exception: Failed to load top selling categories: 401"_s);
        QCOMPARE(env.server()->requests().size(), 2);
        for (const LoggedRequest& r : env.server()->requests())
            QVERIFY(!r.headers.contains(u"authorization"_s));

        QCOMPARE(failureOf(ProductRepo().fetchTopProducts()),
                 u"Exception: User not authenticated"_s);
        // "Exception: " appears twice because the outer failure quotes the inner one as it reads
        // whole, its own prefix included.
        QCOMPARE(
            failureOf(RevenueMetricsRepo().fetchRevenueMetrics(u"daily"_s)),
            u"Exception: Error fetching revenue metrics: Exception: No authentication token found"_s);
        QCOMPARE(
            failureOf(SalesMetricsRepo().fetchSalesMetrics(u"daily"_s)),
            u"Exception: Error fetching sales metrics: Exception: No authentication token found"_s);
        // Still the two requests counted above, so the products and both metrics reads stopped
        // before sending.
        QCOMPARE(env.server()->requests().size(), 2);
    }

    // The metrics reads ask for the period with a limit of 30.
    void metricsQuery_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("period");
        QTest::newRow("revenue daily") << false << u"daily"_s;
        QTest::newRow("sales monthly") << true << u"monthly"_s;
    }
    void metricsQuery() {
        QFETCH(bool, sales);
        QFETCH(QString, period);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Shared between the test and the handler: the server keeps the handler with its own copy
        // of the pointer, so the map stays alive for as long as either needs it.
        auto query = std::make_shared<QMap<QString, QString>>();
        env.server()->override(u"GET"_s,
                               sales ? u"/api/sales-metrics"_s : u"/api/revenue-metrics"_s,
                               [query](const DevRequest& r, DemoState&) {
                                   *query = r.query;
                                   // The smallest answer the metrics reads accept, so the outcome
                                   // below depends on nothing but the request.
                                   return DevResponse::raw(200, R"({"status":"success","data":{}})",
                                                           u"application/json"_s);
                               });
        // Must come before the comparison of the query: the handler fills the map only while this
        // read runs.
        QCOMPARE(failureOf(readMetrics(sales, period)), u"ok"_s);
        // Equality of the whole map also rules out further parameters.
        QCOMPARE(*query, (QMap<QString, QString>{{u"period"_s, period}, {u"limit"_s, u"30"_s}}));
    }

    // Only 200 with "status" "success" and a "data" object is success; every failure is one
    // failure naming the read, with the reason as it reads whole.
    void metricsFailures_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        const QString revenue = u"Exception: Error fetching revenue metrics: "_s;
        const QString sales = u"Exception: Error fetching sales metrics: "_s;
        // The code 200 does not make it a success; "status" decides, and the server's message
        // becomes the reason.
        QTest::newRow("refused with a message")
            << false << 200 << QByteArray(R"({"status":"error","message":"No shop"})")
            << revenue + u"Exception: No shop"_s;
        QTest::newRow("refused without a message")
            << true << 200 << QByteArray(R"({"status":"failed"})")
            << sales + u"Exception: Failed to fetch sales metrics"_s;
        // The body is a full success, so only the code fails it. With no message in it, the read's
        // general text is used, and that text does not give the code.
        QTest::newRow("201 is not success")
            << false << 201 << QByteArray(R"({"status":"success","data":{}})")
            << revenue + u"Exception: Failed to fetch revenue metrics"_s;
        // With a message in the body, the code 500 does not appear in the failure either.
        QTest::newRow("500 with a message")
            << true << 500 << QByteArray(R"({"message":"Server Error"})")
            << sales + u"Exception: Server Error"_s;
        // The body is parsed before the code is judged, so the reason is the unreadable answer and
        // not the refusal.
        QTest::newRow("401 not JSON") << false << 401 << QByteArray("Unauthorized")
                                      << revenue + u"Invalid response from the server: "_s;
        QTest::newRow("data null")
            << true << 200 << QByteArray(R"({"status":"success","data":null})")
            << sales + u"Unexpected response format: \"data\" is not an object"_s;
        // An amount sent as a text fails the metrics read, whereas the category read accepts
        // "250000" for its income.
        QTest::newRow("revenue as a text")
            << false << 200
            << QByteArray(R"({"status":"success","data":{"chartData":[{"revenue":"900000"}]}})")
            << revenue + u"Unexpected response format: \"revenue\""_s;
        QTest::newRow("no answer")
            << true << 0 << QByteArray() << sales + u"No internet connection. Please try again."_s;
    }
    void metricsFailures() {
        QFETCH(bool, sales);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        serve(env, sales ? u"/api/sales-metrics"_s : u"/api/revenue-metrics"_s, status, body);
        const QString got = failureOf(readMetrics(sales, u"daily"_s));
        QVERIFY2(got.startsWith(failure), qPrintable(got));
    }

    // The categories: 200 is success whatever "status" says; other failures are not wrapped.
    void topCategories_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // Two leniencies in one row: "status" is not looked at, and an income sent as a text is
        // read as a number.
        QTest::newRow("200 with an error status")
            << 200
            << QByteArray(
                   R"({"status":"error","data":{"chartData":[{"categoryName":"Food","income":"250000"}]}})")
            << u"Food=250000"_s;
        // The fraction is zero, so the income prints as 250000, just as for the text in the row
        // above.
        QTest::newRow("income as an integral decimal")
            << 200
            << QByteArray(R"({"data":{"chartData":[{"categoryName":"Food","income":250000.0}]}})")
            << u"Food=250000"_s;
        QTest::newRow("201") << 201 << QByteArray(R"({"data":{}})")
                             << u"Exception: Failed to load top selling categories: 201"_s;
        // The reason stands alone, without a leading "Error fetching", as this read passes such
        // failures on as they are.
        QTest::newRow("not JSON") << 200 << QByteArray("oops")
                                  << u"Invalid response from the server: "_s;
        QTest::newRow("chart not a list")
            << 200 << QByteArray(R"({"data":{"chartData":3}})") << u"Unexpected response format"_s;
        QTest::newRow("no answer") << 0 << QByteArray()
                                   << u"No internet connection. Please try again."_s;
    }
    void topCategories() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        serve(env, u"/api/statistics/top-categories-by-income"_s, status, body);
        QString got;
        try {
            const auto r = awaitTask(TopSellingCategoryRepo().fetchTopSellingCategories());
            // Items are joined without a separator, which suffices while a row holds one category.
            for (const auto& item : r.data.chartData)
                got += item.categoryName + u'=' + QString::number(item.income);
        } catch (const std::exception& e) {
            // The failure text goes into the same variable as the decoded items, so a single
            // "outcome" column serves both kinds of row.
            got = FailureText::whole(e);
        }
        QVERIFY2(got.startsWith(outcome), qPrintable(got));
    }

    // The products: the body must be JSON first; success is 200 or 201 with "status" "success"
    // and a "data" value.
    void topProducts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // The products read takes 201 as success, which the statistics, metrics and category reads
        // refuse.
        QTest::newRow("201 accepted")
            << 201
            << QByteArray(R"({"status":"success","data":{"chartData":[{"productName":"Rice"}]}})")
            << u"Rice"_s;
        // An empty "data" object is a success with no products; the null in a later row is a
        // failure.
        QTest::newRow("data without chart")
            << 200 << QByteArray(R"({"status":"success","data":{}})") << u""_s;
        QTest::newRow("error status")
            << 200 << QByteArray(R"({"status":"error","message":"Denied","data":{}})")
            << u"Exception: Denied"_s;
        QTest::newRow("data null") << 200 << QByteArray(R"({"status":"success","data":null})")
                                   << u"Exception: Failed to fetch top products"_s;
        // The body is parsed before the code is looked at, so the text does not mention 500.
        QTest::newRow("500 not JSON")
            << 500 << QByteArray("<html>") << u"Invalid response from the server"_s;
        QTest::newRow("value a text")
            << 200
            << QByteArray(R"({"status":"success","data":{"chartData":[{"salesValue":"9"}]}})")
            << u"Unexpected response format: \"salesValue\""_s;
    }
    void topProducts() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        serve(env, u"/api/statistics/top-products"_s, status, body);
        QString got;
        try {
            const TopProductsResponse products = awaitTask(ProductRepo().fetchTopProducts());
            for (const auto& item : products.chartData) got += item.productName;
        } catch (const std::exception& e) {
            got = FailureText::whole(e);
        }
        // Any text starts with an empty text, so an empty outcome needs its own check; with
        // startsWith() alone a failure would pass the "data without chart" row.
        QVERIFY2(outcome.isEmpty() ? got.isEmpty() : got.startsWith(outcome), qPrintable(got));
    }
};

}  // namespace tst_dashboard_repos

OVRA_TEST_MAIN(tst_dashboard_repos::TestDashboardRepos)
#include "tst_dashboard_repos.moc"

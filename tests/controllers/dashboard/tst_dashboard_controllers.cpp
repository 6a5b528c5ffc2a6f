/*
 * Checks the controllers behind the dashboard's figures, charts and lists: when they read, what
 * they keep during and after a read, and how a failure is worded. Registering one starts its first
 * read at once, so each test arranges the session and the server's answers beforehand, then waits
 * until loading ends and compares state and request counts. Where the order of answers matters, a
 * gate holds some back and a reply counter tells when they have really arrived. Clearing the
 * registry destroys the controllers, which gives a test a fresh one or lets it go in the middle of
 * a read.
 */
#include "controllers/dashboard/revenue_metrics_controller.h"
#include "controllers/dashboard/sales_metrics_controller.h"
#include "controllers/dashboard/statistics_controller.h"
#include "controllers/dashboard/top_products_controller.h"
#include "controllers/dashboard/top_selling_category_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_dashboard_controllers {

using namespace Qt::Literals::StringLiterals;

namespace {
using ServerAnswers::raw;

// `points` revenue points of a period, each with a profit of 100,000.
QByteArray periodAnswer(const QString& period, int points) {
    // The points are labelled from P0 upwards and all have the same profit, so answers are told
    // apart by their period and their number of points.
    QJsonArray chart;
    for (int i = 0; i < points; ++i)
        chart.append(QJsonObject{{u"period"_s, u"P%1"_s.arg(i)}, {u"profit"_s, 100000}});
    return QJsonDocument(QJsonObject{{u"status"_s, u"success"_s},
                                     {u"data"_s,
                                      QJsonObject{{u"period"_s, period}, {u"chartData"_s, chart}}}})
        .toJson(QJsonDocument::Compact);
}

// The whole path must match, so a request to "/api/statistics/top-products" is not counted as one
// to "/api/statistics".
int requestsTo(TestEnv& env, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests()) n += r.path == path ? 1 : 0;
    return n;
}
}  // namespace

// The tests share no controller: each builds its own TestEnv and expects its first lookup to
// create and load a new one.
class TestDashboardControllers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registering the controller starts its one read; later lookups find it and read nothing.
    void statisticsReadOnce() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        StatisticsController* c = StatisticsController::findOrRegister();
        // True before the event loop has run, so the read begins during registration itself. Until
        // the answer is in, the figures are an empty optional, not zeros.
        QVERIFY(c->isLoading());
        QVERIFY(!c->statistics());
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(c->statistics().has_value());
        QVERIFY(c->errorMessage().isEmpty());
        QCOMPARE(StatisticsController::findOrRegister(), c);
        QCOMPARE(requestsTo(env, u"/api/statistics"_s), 1);
    }

    // A failed read leaves no figures and keeps the failure's text.
    void statisticsFailure() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/statistics"_s, raw(500, "{}"));
        StatisticsController* c = StatisticsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(!c->statistics());
        // The text is built in layers, each adding its own prefix, with the HTTP status at the
        // end. The comparison takes it whole, so a change in any layer shows up here.
        QCOMPARE(c->errorMessage(),
                 u"Exception: Error fetching statistics: Failed to load statistics: 500"_s);
    }

    // The chart reads the daily points on arrival; "Monthly" reads anew; choosing the period
    // shown, or any other text, reads nothing.
    void periodSwitching() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SalesMetricsController* c = SalesMetricsController::findOrRegister();
        QCOMPARE(c->selectedPeriod(), u"Daily"_s);
        QVERIFY(c->isLoading());
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        // The dev server's own answer has 30 daily and 12 monthly points, so the size alone tells
        // which period the chart holds.
        QCOMPARE(c->chartData().size(), 30);
        QCOMPARE(c->metrics()->period, u"daily"_s);

        c->setPeriod(u"Monthly"_s);
        QVERIFY(c->isLoading());
        QCOMPARE(c->chartData().size(), 30);  // kept while the new period is read
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->chartData().size(), 12);
        QCOMPARE(c->metrics()->period, u"monthly"_s);

        c->setPeriod(u"Monthly"_s);
        c->setPeriod(u"Weekly"_s);
        QVERIFY(!c->isLoading());
        // Two reads in all: daily on registration and monthly on the first switch. The repeated
        // "Monthly" and the unknown "Weekly" add none, and "Weekly" does not replace the selected
        // period either.
        QCOMPARE(requestsTo(env, u"/api/sales-metrics"_s), 2);
        QCOMPARE(c->selectedPeriod(), u"Monthly"_s);
    }

    // A failure empties the chart and keeps the text as it reads whole; switching away and back
    // reads again.
    void periodFailureAndRetry() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The HTTP status is 200 here; it is the "error" in the body that makes the read a
        // failure.
        env.server()->override(u"GET"_s, u"/api/revenue-metrics"_s,
                               raw(200, R"({"status":"error"})"));
        RevenueMetricsController* c = RevenueMetricsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(!c->metrics());
        QVERIFY(c->chartData().isEmpty());
        QCOMPARE(
            c->errorMessage(),
            u"Exception: Error fetching revenue metrics: Exception: Failed to fetch revenue metrics"_s);

        // From here on the server gives its own answers again, so the next read can succeed.
        env.server()->clearOverrides();
        c->setPeriod(u"Monthly"_s);
        // The old text is gone as soon as the new read starts, not only when it succeeds.
        QVERIFY(c->errorMessage().isEmpty());
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->chartData().size(), 12);
        c->setPeriod(u"Daily"_s);
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->chartData().size(), 30);
    }

    // The daily answer arrives after "Monthly" was chosen and answered: it is dropped, so the
    // chart keeps the monthly points and is not loading.
    void staleAnswerDropped() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate daily;
        const DevServer::Handler points = [](const DevRequest& r, DemoState&) {
            const QString period = r.query.value(u"period"_s);
            return DevResponse::raw(200, periodAnswer(period, period == u"daily"_s ? 30 : 12),
                                    u"application/json"_s);
        };
        // Only the daily request goes through the gate; any other period is answered straight
        // away. That way the later request overtakes the earlier one. Both use the same handler,
        // so they differ only in period and size: 30 points against 12.
        env.server()->override(
            u"GET"_s, u"/api/revenue-metrics"_s,
            [points, held = daily.hold(points)](const DevRequest& r, DemoState& s) {
                return r.query.value(u"period"_s) == u"daily"_s ? held(r, s) : points(r, s);
            });
        // Created before the controller, so that it counts the replies to both of its requests.
        ReplyCounter replies;

        RevenueMetricsController* c = RevenueMetricsController::findOrRegister();
        c->setPeriod(u"Monthly"_s);
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->chartData().size(), 12);
        daily.release();
        // Waits for the second reply, the late daily one. Without this the checks below could run
        // before it arrived and would pass without testing anything.
        QVERIFY(waitUntil([&replies] { return replies.count >= 2; }));
        // Lets work still queued by that reply run, so that any effect it had on the controller
        // would be visible below.
        QCoreApplication::processEvents();
        QCOMPARE(c->metrics()->period, u"monthly"_s);
        QCOMPARE(c->chartData().size(), 12);
        QVERIFY(!c->isLoading());
        QVERIFY(c->errorMessage().isEmpty());
    }

    // The categories: an answer is held with its label; a refusal leaves none and keeps its text.
    void topCategories() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        TopSellingCategoryController* c = TopSellingCategoryController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->data()->periodLabel, u"Last 30 days"_s);
        QVERIFY(!c->chartData().isEmpty());
        // Destroys the controller, so the old pointer must not be used until it is assigned again.
        // The next lookup then registers a new one, which reads the overridden answer.
        Registry::instance().clear();

        // 201 is a success code in HTTP, yet it counts as a refusal here and appears in the text.
        env.server()->override(u"GET"_s, u"/api/statistics/top-categories-by-income"_s,
                               raw(201, "{}"));
        c = TopSellingCategoryController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(!c->response() && !c->data());
        QVERIFY(c->chartData().isEmpty());
        QCOMPARE(c->errorMessage(), u"Exception: Failed to load top selling categories: 201"_s);
    }

    // The products: a list in the server's order; without a session, nothing is sent and the
    // list is empty with the text.
    void topProducts() {
        TestEnv env(true);
        // The override is in place from the start, but the first controller has no session and
        // never reaches it; the empty log confirms that. The second one, registered after signing
        // in, gets it. "B" comes before "A" so that sorting by name would be noticed.
        env.server()->override(
            u"GET"_s, u"/api/statistics/top-products"_s,
            raw(200,
                R"({"status":"success","data":{"chartData":[{"productName":"B"},{"productName":"A"}]}})"));
        TopProductsController* c = TopProductsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QVERIFY(c->topProducts().isEmpty());
        QCOMPARE(c->errorMessage(), u"Exception: User not authenticated"_s);
        QVERIFY(env.server()->requests().isEmpty());
        Registry::instance().clear();

        env.signInAs(DemoState::kAdminEmail);
        c = TopProductsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->topProducts().size(), 2);
        QCOMPARE(c->topProducts().first().productName, u"B"_s);
        QVERIFY(c->errorMessage().isEmpty());
    }

    // A controller that goes while its read runs drops the answer without harm.
    void goneBeforeTheAnswer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // One gate holds the answers of both routes, so a single release(2) lets both go.
        AnswerGate gate;
        env.server()->override(u"GET"_s, u"/api/statistics/top-products"_s,
                               gate.hold(raw(200, R"({"status":"success","data":{}})")));
        env.server()->override(u"GET"_s, u"/api/sales-metrics"_s,
                               gate.hold(raw(200, periodAnswer(u"daily"_s, 3))));
        ReplyCounter replies;
        // A QPointer turns null when its object is destroyed, which makes it safe to test after
        // the registry is cleared. Both must be null at once, so the controllers are deleted
        // directly and not later by the event loop.
        QPointer<TopProductsController> products = TopProductsController::findOrRegister();
        QPointer<SalesMetricsController> sales = SalesMetricsController::findOrRegister();
        Registry::instance().clear();
        QVERIFY(!products && !sales);
        gate.release(2);
        // The replies still come in although their controllers are gone. There is no state left to
        // compare: the test passes if handling them, including the work queued for the event loop,
        // does not touch the destroyed objects and crash.
        QVERIFY(waitUntil([&replies] { return replies.count >= 2; }));
        QCoreApplication::processEvents();
    }
};

}  // namespace tst_dashboard_controllers

OVRA_TEST_MAIN(tst_dashboard_controllers::TestDashboardControllers)
#include "tst_dashboard_controllers.moc"

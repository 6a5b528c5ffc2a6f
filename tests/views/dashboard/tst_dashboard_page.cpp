#include "controllers/dashboard/revenue_metrics_controller.h"
#include "controllers/dashboard/sales_metrics_controller.h"
#include "controllers/dashboard/statistics_controller.h"
#include "controllers/dashboard/top_products_controller.h"
#include "controllers/dashboard/top_selling_category_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/bar_chart.h"
#include "custom/widgets/column_share.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/status_pill.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/table_ink.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/dashboard/dashboard.h"
#include "views/dashboard/layout/dashboard_desktop.h"
#include "views/dashboard/layout/dashboard_mobile.h"
#include "views/dashboard/layout/dashboard_tablet.h"
#include "views/dashboard/widget/charts/period_chart_card.h"
#include "views/dashboard/widget/charts/topsellingcategory.h"
#include "views/dashboard/widget/dashboard_body.h"
#include "views/dashboard/widget/dashboardcard.h"
#include "views/dashboard/widget/stat_cards_row.h"
#include "views/dashboard/widget/topproducts.h"

#include <QtTest>

namespace tst_dashboard_page {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// Gives null when the page on top is not a DashboardPage, since qobject_cast yields null for
// another type as well as for no page. Callers that go straight on to bodyOf() rely on it
// accepting that null.
DashboardPage* open(TestEnv& env, int width, const QVariant& arguments = {}) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    // Sized before it is shown and before the route opens, so the page's first layout is already
    // the one for the width under test.
    env.window()->resize(width, 900);
    env.window()->show();
    // Replaces whatever pages were open, so a test does not build on the pages of the one before
    // it.
    Navigator::instance().offAllNamed(u"/dashboard"_s, arguments);
    settle();
    return qobject_cast<DashboardPage*>(Navigator::instance().currentPage());
}

// Looks only inside the layout now in use. After a resize that changes the variant, or after the
// page is opened anew, the body has to be fetched again.
DashboardBody* bodyOf(DashboardPage* page) {
    return page && page->currentWidget() ? page->currentWidget()->findChild<DashboardBody*>()
                                         : nullptr;
}

// Waits until every card of the page has its answer.
bool loaded() {
    // Looks the controllers up without creating them, and one that is not registered yet counts as
    // still loading, so this may be called right after opening. It tells that the reads have
    // ended, not that they succeeded: a failed read ends the wait too. It watches controllers and
    // not widgets, which is why several callers run the event loop once more before reading the
    // page.
    return waitUntil([] {
        auto* s = Registry::instance().find<StatisticsController>();
        auto* r = Registry::instance().find<RevenueMetricsController>();
        auto* c = Registry::instance().find<TopSellingCategoryController>();
        auto* p = Registry::instance().find<TopProductsController>();
        auto* m = Registry::instance().find<SalesMetricsController>();
        return s && r && c && p && m && !s->isLoading() && !r->isLoading() && !c->isLoading() &&
               !p->isLoading() && !m->isLoading();
    });
}

// The values in the order of the cards, left to right. Several tests take index 4, the product
// count, from this list.
QStringList shownValues(DashboardBody* body) {
    QStringList values;
    for (Dashboardcard* card : body->cardsRow()->cards()) values << card->value();
    return values;
}

using ServerAnswers::raw;

// Taps a row of the drawer of the page on top (a desktop-wide window).
bool tapDrawerRow(const QString& label) {
    // Each step may find nothing: no page, a page without a frame, a frame without a drawer, a
    // drawer without that row. All of these end in false, so the caller's QVERIFY fails in place
    // of a crash.
    QWidget* page = Navigator::instance().currentPage();
    auto* frame = page ? page->findChild<MainPageFrame*>() : nullptr;
    Navtile* row = frame && frame->drawer() ? frame->drawer()->row(label) : nullptr;
    if (!row) return false;
    // A click through the window and not a direct call to the navigator, so the row's own handling
    // is tested with it. The settling afterwards lets the page change finish before the caller
    // looks at the current page.
    WindowInput::click(row);
    settle();
    return true;
}

// The statistics answer with `products` as the product count (the fifth card).
DevServer::Handler statisticsWithProducts(int products) {
    // The number is captured by value, because the server runs the handler long after this
    // function has returned. The other figures are absent from the answer and so read as zero: 777
    // gives "777" on the fifth card and "₦0" or "0" on the rest.
    return [products](const DevRequest&, DemoState&) {
        return DevResponse::json(
            200, QJsonObject{
                     {u"status"_s, u"success"_s},
                     {u"data"_s,
                      QJsonObject{{u"products"_s, QJsonObject{{u"totalProducts"_s, products}}}}}});
    };
}

// The path is compared whole, so the reads of top products and top categories, whose paths start
// the same way, do not count. The log keeps earlier requests, so it must be cleared before the
// step under test or an old read would satisfy this.
bool statisticsAsked(const DevServer& server) {
    for (const LoggedRequest& r : server.requests())
        if (r.method == u"GET"_s && r.path == u"/api/statistics"_s) return true;
    return false;
}
}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once for each row, with init() before each run.
class TestDashboardPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own fonts and look: what is cut or whole depends on the fonts' widths.
    void initTestCase() { MyApp::applyTheme(); }
    // The snackbar outlives a single test. Without this, the greeting left by one run would break
    // a later check that no message was given.
    void init() { Snackbar::clearAll(); }

    // The seven values, left to right, for the answers a server may send.
    void cardValues_data() {
        // The answers are kept as raw JSON text, so a number sent as a text stays distinct from a
        // plain number until fromJson() reads it.
        QTest::addColumn<QByteArray>("json");  // empty: no figures held
        QTest::addColumn<QStringList>("values");
        const QString u = u"----"_s;
        QTest::newRow("no figures") << QByteArray() << QStringList{u, u, u, u, u, u, u};
        // An empty object is still an answer: fields that are absent read as zero, and the
        // placeholder is not used for them.
        QTest::newRow("no records")
            << QByteArray("{}")
            << QStringList{u"₦0"_s, u"₦0"_s, u"0"_s, u"₦0"_s, u"0"_s, u"0"_s, u"0"_s};
        // Money is shortened and carries its sign before the currency: 2500000 gives "₦2.5m",
        // -1500000 gives "-₦1.5m" and 1200 gives "₦1.2k". Counts are written out, so 45600 stays
        // "45600". The revenue is sent as a text and reads like a number.
        QTest::newRow("figures")
            << QByteArray(R"({"financial":{"totalRevenue":"2500000","totalProfit":-1500000},
            "overall":{"totalTransactions":1234},"daily":{"totalAmountSold":1200},
            "products":{"totalProducts":45600,"lowStockCount":3,"outOfStockCount":0}})")
            << QStringList{u"₦2.5m"_s, u"-₦1.5m"_s, u"1234"_s, u"₦1.2k"_s,
                           u"45600"_s, u"3"_s,      u"0"_s};
        // Two texts that are not plain numbers end differently: revenue of "lots" falls back to
        // zero, while an amount sold of "1,200" leaves the placeholder on its card. Below a
        // thousand the money is not shortened, so 950 stays "₦950".
        QTest::newRow("grouped amount sold and letters")
            << QByteArray(R"({"financial":{"totalRevenue":"lots","totalProfit":950},
            "daily":{"totalAmountSold":"1,200"}})")
            << QStringList{u"₦0"_s, u"₦950"_s, u"0"_s, u, u"0"_s, u"0"_s, u"0"_s};
    }
    void cardValues() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, values);
        // The empty byte array has to become nullopt here. Parsed as JSON it would give an empty
        // object, and the "no figures" row could no longer be told from "no records".
        const std::optional<Statistics> s =
            json.isEmpty()
                ? std::nullopt
                : std::optional(Statistics::fromJson(QJsonDocument::fromJson(json).object()));
        QCOMPARE(StatCardsRow::valuesFor(s), values);
    }

    // The page as the admin finds it: "----" on every card until the figures arrive, then the
    // figures; charts and tables filled from the local server.
    void showsTheDemoBusiness() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardPage* page = open(env, 1280);
        QVERIFY(page);
        QCOMPARE(page->currentVariant(), Layout::Variant::Desktop);
        DashboardBody* body = bodyOf(page);
        QVERIFY(body);
        QCOMPARE(body->cardsRow()->cards().first()->title(), u"Total Revenue"_s);
        QVERIFY(loaded());
        // The controllers may be done before the widgets have caught up. This lets what is still
        // queued run before the cards are read.
        QCoreApplication::processEvents();
        QCOMPARE(shownValues(body),
                 StatCardsRow::valuesFor(StatisticsController::findOrRegister()->statistics()));
        // Needed beside the comparison above: if no figures had arrived, the cards and the
        // controller would agree on "----" and that comparison would pass.
        QVERIFY(!shownValues(body).contains(u"----"_s));

        BarChart* revenue = body->revenueChart()->chart();
        QCOMPARE(revenue->showing(), BarChart::Showing::Bars);
        // The chart starts on the daily period, with one bar for each of 30 days. A bar's value is
        // in units of 100,000, so 750,000 stands at 7.5 on the range.
        QCOMPARE(revenue->bars().size(), 30);
        // The demo days pass 750,000 and include a loss: the range widens both ways.
        QVERIFY(revenue->range().max > 7.5 && revenue->range().min < -0.5);
        // The server's day labels look like "Mon, 03 Mar" and only the part before the comma is
        // kept, so a comma here would mean a label was not shortened.
        QVERIFY(!revenue->bars().first().label.contains(u','));
        QCOMPARE(body->topSellingCategory()->periodPill()->text(), u"Last 30 days"_s);
        QCOMPARE(body->topProducts()->bodyState(), u"list"_s);
        QVERIFY(!body->topProducts()->rows().isEmpty());
        // Wide layouts pair the cards with equal widths.
        QVERIFY(qAbs(body->revenueChart()->width() - body->salesChart()->width()) <= 1);
        QCOMPARE(body->topSellingCategory()->height(), 380);
        // One pixel of slack, since an odd width cannot be halved evenly: 1001 px splits into 500
        // and 501.
        QVERIFY(qAbs(body->topProducts()->width() - body->topSellingCategory()->width()) <= 1);
    }

    // Signing out and in as another business's admin leaves nothing of the first business: the
    // new dashboard reads its own figures with the new session.
    void anotherBusinessSignsIn() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardBody* body = bodyOf(open(env, 1280));
        QVERIFY(loaded());
        QCOMPARE(body->topProducts()->bodyState(), u"list"_s);
        // Counts the catalogue entries of one company in the server's own state, so the expected
        // number does not come from the page or its controllers.
        auto productsOf = [&env](qint64 company) {
            return env.server()->withState([company](DemoState& s) {
                qint64 n = 0;
                for (const QJsonValue& v : s.catalogue.products)
                    if (v.toObject().value(u"company_id"_s).toInteger() == company) ++n;
                return n;
            });
        };
        QCOMPARE(shownValues(body).at(4), QString::number(productsOf(DemoState::kDemoCompanyId)));

        // Leaving for the first route takes the dashboard away together with its controllers,
        // which the check on the registry confirms. This has to come before the second sign-in,
        // and the old body is not read again until it has been fetched anew.
        Navigator::instance().offAllNamed(u"/"_s);
        settle();
        QVERIFY(!Registry::instance().find<StatisticsController>());
        env.signInAs(DemoState::kOtherAdminEmail);
        body = bodyOf(open(env, 1280));
        QVERIFY(loaded());
        QCoreApplication::processEvents();
        const qint64 theirs = productsOf(DemoState::kOtherCompanyId);
        // Guards the comparison that follows. If both businesses had the same number of products,
        // figures left over from the first would pass for those of the second.
        QVERIFY(theirs > 0 && theirs != productsOf(DemoState::kDemoCompanyId));
        QCOMPARE(shownValues(body).at(4), QString::number(theirs));
        // The second business has sold nothing yet.
        QCOMPARE(body->topProducts()->bodyState(), u"empty"_s);
    }

    // While the first answers are on their way the cards show "----" and the charts turn.
    void whileReading() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        // Two of the five reads are held behind one gate and the other three are answered as
        // usual. The held answers are successful but carry an empty data object, so the same run
        // also shows what an empty answer looks like.
        for (const QString& path : {u"/api/statistics"_s, u"/api/revenue-metrics"_s}) {
            env.server()->override(u"GET"_s, path, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject()}});
            }));
        }
        // No wait for loaded() here: it cannot come true while the gate holds two answers back.
        DashboardBody* body = bodyOf(open(env, 1280));
        QCOMPARE(shownValues(body), QStringList(7, u"----"_s));
        QCOMPARE(body->revenueChart()->chart()->showing(), BarChart::Showing::Progress);
        // One for each held path. With an answer still held, its controller would go on loading
        // and loaded() would fail.
        gate.release(2);
        QVERIFY(loaded());
        QCoreApplication::processEvents();
        // The empty data counts as an answer, so the placeholder gives way to zero and the turning
        // chart to its empty state.
        QCOMPARE(shownValues(body).first(), u"₦0"_s);
        QCOMPARE(body->revenueChart()->chart()->showing(), BarChart::Showing::Empty);
    }

    // The frame and arrangement by width.
    void layoutsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("stacked");
        // The frame and the arrangement change at different widths: at 900 the page has no header,
        // like the narrow one, but already sets its cards side by side, like the wide one.
        QTest::newRow("600") << 600 << u"dashboardMobile"_s << false << true;
        QTest::newRow("900") << 900 << u"dashboardTablet"_s << false << false;
        QTest::newRow("1280") << 1280 << u"dashboardDesktop"_s << true << false;
    }
    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(QString, variant);
        QFETCH(bool, header);
        QFETCH(bool, stacked);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardPage* page = open(env, width);
        QCOMPARE(page->currentWidget()->objectName(), variant);
        auto* frame = page->currentWidget()->findChild<MainPageFrame*>();
        // The header and the top bar exclude each other, so one flag covers both: where the header
        // is expected there must be no top bar, and the other way round.
        QCOMPARE(frame->header() != nullptr, header);
        QCOMPARE(frame->topBar() != nullptr, !header);
        DashboardBody* body = bodyOf(page);
        QVERIFY(loaded());
        // Positions are compared next, so the layout has to come to rest after the answers have
        // filled the cards.
        settle();
        const bool sideBySide =
            body->salesChart()->geometry().top() == body->revenueChart()->geometry().top();
        QCOMPARE(sideBySide, !stacked);
        // The product card keeps this height in each of the three arrangements, stacked or not.
        QCOMPARE(body->topProducts()->height(), 380);
    }

    // Sign-in opens the dashboard with {"showSuccess": true}: the page greets once its frame is
    // drawn. The drawer opens it without arguments: no greeting; nor for anything but true.
    void greeting_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("greets");
        QTest::newRow("after sign-in") << QVariant(QVariantMap{{u"showSuccess"_s, true}}) << true;
        QTest::newRow("from the drawer") << QVariant() << false;
        QTest::newRow("false") << QVariant(QVariantMap{{u"showSuccess"_s, false}}) << false;
        // A QVariant holding the text "true" converts to true with toBool(), so this row fails if
        // the page merely converts the value and does not look at its type.
        QTest::newRow("a text") << QVariant(QVariantMap{{u"showSuccess"_s, u"true"_s}}) << false;
    }
    void greeting() {
        QFETCH(QVariant, arguments);
        QFETCH(bool, greets);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        open(env, 1280, arguments);
        QCoreApplication::processEvents();
        // On a slow machine the greeting may have come and gone with its time: what was told is
        // read, not what shows.
        if (greets) {
            QVERIFY(waitUntil([] { return !Snackbar::latestMessage().isEmpty(); }));
            QCOMPARE(Snackbar::latestTitle(), u"Success"_s);
            QCOMPARE(Snackbar::latestMessage(), u"Login successful. Welcome back!"_s);
        } else {
            // Relies on init() having cleared the last message. The "after sign-in" row runs first
            // and would otherwise leave its text to be found here.
            QCOMPARE(Snackbar::latestMessage(), QString());
        }
    }

    // A layout built again while the sign-in's dashboard is shown greets again.
    void greetsAgainOnAnotherLayout() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardPage* page = open(env, 1280, QVariantMap{{u"showSuccess"_s, true}});
        QCoreApplication::processEvents();
        QVERIFY(Snackbar::isShowing());
        // The first greeting is taken away before the resize, so that a message showing afterwards
        // can only be a new one.
        Snackbar::closeCurrent();
        // 600 is narrow enough for the mobile layout, so the desktop layout gives way to another
        // and is not merely made smaller.
        env.window()->resize(600, 900);
        settle();
        QCOMPARE(page->currentVariant(), Layout::Variant::Mobile);
        QVERIFY(waitUntil([] { return Snackbar::isShowing(); }));
        QCOMPARE(Snackbar::currentMessage(), u"Login successful. Welcome back!"_s);
    }

    // The period drop-down as a person uses it: the menu offers "Daily" and "Monthly"; choosing
    // "Monthly" shows the monthly bars.
    void choosingAPeriod() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardBody* body = bodyOf(open(env, 1280));
        QVERIFY(loaded());
        auto* pill = body->findChild<QWidget*>(u"sales_chart_dropdown"_s);
        // Found inside its own drop-down by name, since the revenue card has a period choice of
        // its own.
        auto* choice = pill->findChild<ChartPill*>(u"sales_period"_s);
        QCOMPARE(choice->text(), u"Daily"_s);
        // A guarded pointer, because a menu may be deleted once it closes; this one then turns
        // null and does not dangle.
        QPointer<KitMenu> menu = choice->openMenu();
        QVERIFY(menu);
        QStringList entries;
        for (QAction* a : menu->actions()) entries << a->text();
        QCOMPARE(entries, (QStringList{u"Daily"_s, u"Monthly"_s}));
        // Triggering the action makes the choice without the mouse. It does not close the menu as
        // a click would, hence the explicit close that follows.
        menu->actions().at(1)->trigger();
        menu->close();
        QCOMPARE(choice->text(), u"Monthly"_s);
        // Checked before the event loop is waited on: the daily bars must not stay on show under
        // the title "Monthly" while the monthly answer is on its way.
        QCOMPARE(body->salesChart()->chart()->showing(), BarChart::Showing::Progress);
        QVERIFY(waitUntil(
            [body] { return body->salesChart()->chart()->showing() == BarChart::Showing::Bars; }));
        QCOMPARE(body->salesChart()->chart()->bars().size(), 12);
        // The two charts hold their periods apart, so a choice on the sales card leaves the
        // revenue card on "Daily".
        QCOMPARE(body->revenueChart()->periodChoice()->text(), u"Daily"_s);
    }

    // Failures and empty answers show in place of the charts and the list; the category pill
    // falls back to "Monthly", or shows an answer's empty label.
    void failuresAndEmptyAnswers() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Each of the five reads is given a different kind of bad or empty answer, so that one run
        // covers them together and shows that a failure in one card does not spill into another.
        env.server()->override(u"GET"_s, u"/api/revenue-metrics"_s, raw(401, "Unauthorized"));
        env.server()->override(u"GET"_s, u"/api/sales-metrics"_s,
                               raw(200, R"({"status":"success","data":{"chartData":null}})"));
        env.server()->override(u"GET"_s, u"/api/statistics/top-categories-by-income"_s,
                               raw(500, "{}"));
        // The status says success, but the only entry holds nothing except a sales value sent as a
        // text. The list ends in its error state and shows no half-filled row.
        env.server()->override(
            u"GET"_s, u"/api/statistics/top-products"_s,
            raw(200, R"({"status":"success","data":{"chartData":[{"salesValue":"9"}]}})"));
        // A 201 with an empty object leaves the cards without figures. Compare a 200 with an empty
        // data object, which fills them with zeros.
        env.server()->override(u"GET"_s, u"/api/statistics"_s, raw(201, "{}"));
        DashboardBody* body = bodyOf(open(env, 900));
        // Holds although reads have failed, since a failed read also stops loading.
        QVERIFY(loaded());
        QCoreApplication::processEvents();
        QCOMPARE(shownValues(body), QStringList(7, u"----"_s));
        BarChart* revenue = body->revenueChart()->chart();
        QCOMPARE(revenue->showing(), BarChart::Showing::Error);
        // Only the start of the message is compared, as more text may follow the part named here.
        QVERIFY2(revenue->errorText().startsWith(
                     u"Exception: Error fetching revenue metrics: Invalid response"_s),
                 qPrintable(revenue->errorText()));
        // A list sent as null is an answer without bars, not a failure, so the chart shows its
        // empty text and no error.
        QCOMPARE(body->salesChart()->chart()->showing(), BarChart::Showing::Empty);
        QCOMPARE(body->salesChart()->chart()->emptyText(), u"No sales data"_s);
        QCOMPARE(body->topSellingCategory()->chart()->errorText(),
                 u"Exception: Failed to load top selling categories: 500"_s);
        QCOMPARE(body->topSellingCategory()->periodPill()->text(), u"Monthly"_s);
        QCOMPARE(body->topProducts()->bodyState(), u"error"_s);
        QVERIFY(body->topProducts()->rows().isEmpty());
        // Failures are told inside the cards alone; a message popping up as well would fail here.
        QVERIFY(!Snackbar::isShowing());
    }

    // The two reads are empty in different ways: the categories have null for their data and no
    // status, while the products have a data object without a list. Both must end in the empty
    // state and not in an error.
    void emptyCategoriesAndProducts() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/statistics/top-categories-by-income"_s,
                               raw(200, R"({"data":null})"));
        env.server()->override(u"GET"_s, u"/api/statistics/top-products"_s,
                               raw(200, R"({"status":"success","data":{}})"));
        DashboardBody* body = bodyOf(open(env, 1280));
        QVERIFY(loaded());
        QCoreApplication::processEvents();
        QCOMPARE(body->topSellingCategory()->chart()->showing(), BarChart::Showing::Empty);
        QCOMPARE(body->topSellingCategory()->chart()->emptyText(), u"No category data"_s);
        // An empty answer gives the pill an empty label. The fallback "Monthly" belongs to a
        // failed read, as failuresAndEmptyAnswers() checks.
        QCOMPARE(body->topSellingCategory()->periodPill()->text(), QString());
        QCOMPARE(body->topProducts()->bodyState(), u"empty"_s);
    }

    // Every category bar carries its category's name, cut with "…" to its own slot, at the
    // widths where the names are wider than the slots.
    void everyCategoryBarIsNamed_data() {
        QTest::addColumn<int>("width");
        for (const int width : {800, 950, 1100, 1280}) QTest::addRow("%d", width) << width;
    }
    void everyCategoryBarIsNamed() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Ten names of mixed length, so that one chart can hold both names that fit and names that
        // must be cut: "Dairy" needs far less room than "Electronics Accessories".
        const QStringList names{u"Beverages & Soft Drinks"_s, u"Household Cleaning"_s,
                                u"Personal Care"_s,           u"Frozen Foods"_s,
                                u"Grains & Cereals"_s,        u"Baby Products"_s,
                                u"Snacks & Confectionery"_s,  u"Dairy"_s,
                                u"Stationery Supplies"_s,     u"Electronics Accessories"_s};
        QJsonArray items;
        // Incomes climb from 90,000 for the first name to 900,000 for the tenth, so no bar has a
        // zero value and the order of the names is easy to follow.
        for (int i = 0; i < names.size(); ++i)
            items.append(
                QJsonObject{{u"categoryName"_s, names[i]}, {u"income"_s, 90000 * (i + 1)}});
        const QJsonObject answer{
            {u"data"_s, QJsonObject{{u"periodLabel"_s, u"This month"_s}, {u"chartData"_s, items}}}};
        env.server()->override(u"GET"_s, u"/api/statistics/top-categories-by-income"_s,
                               raw(200, QJsonDocument(answer).toJson()));
        DashboardBody* body = bodyOf(open(env, width));
        QVERIFY(loaded());
        settle();
        BarChart* chart = body->topSellingCategory()->chart();
        QCOMPARE(chart->showing(), BarChart::Showing::Bars);
        // Measured with the chart's own font. Another font would give other widths, and the
        // comparison with the slot would mean nothing.
        const QFontMetricsF metrics(chart->font());
        // The plot is shared out evenly among the names: a plot 500 px wide gives each of the ten
        // a slot of 50 px, which its label may fill but not pass.
        const double slot = chart->plotRect().width() / double(names.size());
        int cut = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QString shown = chart->shownLabel(i);
            QVERIFY2(!shown.isEmpty(), qPrintable(names[i]));
            QVERIFY2(metrics.horizontalAdvance(shown) <= slot, qPrintable(shown));
            if (shown != names[i]) {
                ++cut;
                // Taking off the last character removes the "…", and the rest must be how the name
                // begins: "Hous…" leaves "Hous", the start of "Household Cleaning".
                QVERIFY2(shown.endsWith(u'…') && names[i].startsWith(shown.chopped(1)),
                         qPrintable(shown));
            }
        }
        QVERIFY(cut > 0);  // the names are wider than their slots at these widths
    }

    // The stock badge and the money of a product row.
    void productRows_data() {
        // Stock and level are pieces of raw JSON that are pasted into the answer, so 4.0 reaches
        // the page with its decimal point and "6" with its quotes.
        QTest::addColumn<QByteArray>("stock");
        QTest::addColumn<QByteArray>("min");
        QTest::addColumn<QString>("badge");
        // Having nothing left comes before the level: 0 is not below a level of 0, yet the badge
        // says "Out of Stock". A negative stock is treated the same way.
        QTest::newRow("none left") << QByteArray("0") << QByteArray("0") << u"Out of Stock"_s;
        QTest::newRow("negative") << QByteArray("-2") << QByteArray("0") << u"Out of Stock"_s;
        // Low means strictly below the level: 3 against 5 is low, while 5 against 5 in the next
        // row is still in stock.
        QTest::newRow("below the level") << QByteArray("3") << QByteArray("5") << u"Low Stock"_s;
        QTest::newRow("at the level") << QByteArray("5") << QByteArray("5") << u"In-Stock"_s;
        QTest::newRow("no level") << QByteArray("7") << QByteArray("0") << u"In-Stock"_s;
        QTest::newRow("stock sent as 4.0") << QByteArray("4.0") << QByteArray("2") << u"In-Stock"_s;
        // The level is read as the number 6, and 4 is below it. Were the text ignored and taken as
        // 0, the badge would be "In-Stock".
        QTest::newRow("level sent as a text")
            << QByteArray("4") << QByteArray(R"("6")") << u"Low Stock"_s;
    }
    void productRows() {
        QFETCH(QByteArray, stock);
        QFETCH(QByteArray, min);
        QFETCH(QString, badge);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // With a stock of 3 and a level of 5 the pasted text ends in
        // "stockLevel":3,"minLevel":5}]}}, so both pieces must be valid JSON values by themselves.
        env.server()->override(
            u"GET"_s, u"/api/statistics/top-products"_s,
            raw(200,
                R"({"status":"success","data":{"chartData":[{"productName":"Golden Penny Semovita 10kg premium pack",
                                              "salesValue":1234567.5,"unitSold":12,"stockLevel":)" +
                    stock + R"(,"minLevel":)" + min + "}]}}"));
        DashboardBody* body = bodyOf(open(env, 1280));
        QVERIFY(loaded());
        QCoreApplication::processEvents();
        const QList<TopProductRow*> rows = body->topProducts()->rows();
        QCOMPARE(rows.size(), 1);
        // The cells are found by object name, so renaming one in the row widget makes findChild
        // return null here.
        QCOMPARE(rows.first()->findChild<StatusPill*>(u"topProductStock"_s)->text(), badge);
        QCOMPARE(rows.first()->findChild<ElidedLabel*>(u"topProductValue"_s)->text(),
                 u"₦1,234,568"_s);
        QCOMPARE(rows.first()->findChild<ElidedLabel*>(u"topProductUnits"_s)->text(), u"12"_s);
    }

    // The stock badges are shown whole at every width, the "Out of Stock" one too, their
    // column as wide in the header as in the rows; the product name gives way.
    void stockBadgesWhole_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 380, 700, 900, 1100, 1280})
            QTest::addRow("%d", width) << width;
    }
    void stockBadgesWhole() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The three products bring up the three badges against a level of 5: a stock of 0 is out,
        // 3 is low and 40 is in stock.
        env.server()->override(u"GET"_s, u"/api/statistics/top-products"_s,
                               raw(200, R"({"status":"success","data":{"chartData":[
                {"productName":"Nexus 20L Microwave Oven with Grill","salesValue":2736000,"unitSold":38,"stockLevel":0,"minLevel":5},
                {"productName":"Infinix Hot 40i","salesValue":2478000,"unitSold":21,"stockLevel":3,"minLevel":5},
                {"productName":"HP 24-inch Monitor","salesValue":6805720,"unitSold":49,"stockLevel":40,"minLevel":5}]}})"));
        DashboardBody* body = bodyOf(open(env, width));
        QVERIFY(loaded());
        settle();
        Topproducts* card = body->topProducts();
        const QList<TopProductRow*> rows = card->rows();
        QCOMPARE(rows.size(), 3);
        // The stock title is taken by its place, the fourth label in the header. Another label put
        // in before it would shift the index.
        auto* title =
            card->findChild<QWidget*>(u"topProductsHeader"_s)->findChildren<ElidedLabel*>().at(3);
        // Mapped into the card's coordinates, so that it can be compared with the pills, which sit
        // in other parents. The point at x = width lies one past the last pixel of the title.
        const int titleRight = title->mapTo(card, QPoint(title->width(), 0)).x();
        for (TopProductRow* row : rows) {
            auto* pill = row->findChild<StatusPill*>(u"topProductStock"_s);
            // A pill at least as wide as its size hint has room for its full text; a narrower one
            // would have to cut it.
            QVERIFY2(pill->width() >= pill->sizeHint().width(), qPrintable(pill->text()));
            const QRect inCard(pill->mapTo(card, QPoint(0, 0)), pill->size());
            QVERIFY2(inCard.left() >= 0 && inCard.right() < card->width(),
                     qPrintable(pill->text()));
            // QRect::right() is the last pixel inside, hence the added one: a pill starting at 300
            // and 80 wide has right() 379, and 380 is the edge to compare with the title's.
            QCOMPARE(inCard.right() + 1, titleRight);
        }
    }

    // Every product name keeps its first letters, cut with "…" and whole on hover, beside the
    // whole figures and badges, at every width: the narrow card of a phone, the tablet's two
    // cards side by side, the desktop. Neighbouring figures and badges stand at least the
    // table's cell gap apart. Every title shows whole: with a shop's figures at every width,
    // with figures of tens of millions wherever the product names have more than their first
    // letters to give.
    void productNamesKeepTheirFirstLetters_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("large");
        for (const bool large : {false, true})
            for (const int width : {360, 380, 700, 710, 750, 900, 1100, 1280})
                QTest::addRow("%d%s", width, large ? ", tens of millions" : "") << width << large;
    }
    void productNamesKeepTheirFirstLetters() {
        QFETCH(int, width);
        QFETCH(bool, large);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The two answers name the same products and differ in two sales values, which grow from
        // 6,805,720 and 745,500 to 12,736,000 and 24,691,358. The wider figures take room from the
        // names and titles while the rest stays equal.
        env.server()->override(u"GET"_s, u"/api/statistics/top-products"_s,
                               raw(200, large ? R"({"status":"success","data":{"chartData":[
                {"productName":"Hisense 43-inch Smart TV","salesValue":12736000,"unitSold":138,"stockLevel":0,"minLevel":5},
                {"productName":"Nexus 20L Microwave Oven with Grill","salesValue":2478000,"unitSold":21,"stockLevel":3,"minLevel":5},
                {"productName":"Dangote Sugar 500g","salesValue":805720,"unitSold":1049,"stockLevel":40,"minLevel":5},
                {"productName":"Golden Penny Spaghetti Family Pack","salesValue":24691358,"unitSold":20,"stockLevel":12,"minLevel":5}]}})"
                                              : R"({"status":"success","data":{"chartData":[
                {"productName":"Hisense 43-inch Smart TV","salesValue":6805720,"unitSold":138,"stockLevel":0,"minLevel":5},
                {"productName":"Nexus 20L Microwave Oven with Grill","salesValue":2478000,"unitSold":21,"stockLevel":3,"minLevel":5},
                {"productName":"Dangote Sugar 500g","salesValue":805720,"unitSold":1049,"stockLevel":40,"minLevel":5},
                {"productName":"Golden Penny Spaghetti Family Pack","salesValue":745500,"unitSold":20,"stockLevel":12,"minLevel":5}]}})"));
        DashboardBody* body = bodyOf(open(env, width));
        QVERIFY(loaded());
        settle();
        Topproducts* card = body->topProducts();
        auto* header = card->findChild<QWidget*>(u"topProductsHeader"_s);
        QVERIFY(header);
        const QList<ElidedLabel*> titles = header->findChildren<ElidedLabel*>();
        QCOMPARE(titles.size(), 4);
        QCOMPARE(titles.at(0)->text(), u"Products"_s);
        const QList<TopProductRow*> rows = card->rows();
        QCOMPARE(rows.size(), 4);
        const TableColumns::Inset& inset = rows.first()->columns()->options().inset;
        // The space between two neighbouring cells is the inset after the one plus the inset
        // before the next. It is read from the table's own options, so a change there moves the
        // limit of this test as well.
        const int cellGap = inset.before + inset.after;
        // Whether the names give way as far as they go.
        bool namesAtTheirLeast = true;
        // One row whose name is wider than the least width is enough to turn the flag off for
        // good, and the titles below are then held to the stricter rule.
        for (TopProductRow* row : rows) {
            auto* name = row->findChild<ElidedLabel*>(u"topProductName"_s);
            const QString shown = name->shownText();
            // Without its "…", the shown text must still be the start of the name and at least
            // three characters long: "Hise…" leaves "Hise", which passes, while "Hi…" would fail.
            const QString kept = shown.endsWith(u'…') ? shown.chopped(1) : shown;
            QVERIFY2(
                kept.size() >= 3 && name->text().startsWith(kept),
                qPrintable(
                    u"\"%1\" shows \"%2\" in %3 px"_s.arg(name->text(), shown).arg(name->width())));
            QVERIFY(name->toolTip().contains(name->text()));
            // (Its first letters, and its column's title while that shows whole.)
            namesAtTheirLeast =
                namesAtTheirLeast &&
                name->width() <=
                    std::max(ColumnShare::kTextFloor, titles.at(0)->sizeHint().width()) + 1;
            // The figures and the badge whole beside it, and apart.
            for (const QString& figure : {u"topProductValue"_s, u"topProductUnits"_s}) {
                // A label that shows its full text has not been cut, so figures are not allowed to
                // shrink in favour of the name.
                auto* label = row->findChild<ElidedLabel*>(figure);
                QCOMPARE(label->shownText(), label->text());
            }
            auto* pill = row->findChild<StatusPill*>(u"topProductStock"_s);
            QVERIFY2(pill->width() >= pill->sizeHint().width(), qPrintable(pill->text()));
            const QRect inCard(pill->mapTo(card, QPoint(0, 0)), pill->size());
            QVERIFY2(inCard.right() < card->width(), qPrintable(pill->text()));
            // Widths alone do not show whether neighbours touch, so the gaps in the row are
            // checked against the cell gap. An empty list means that none is too small.
            const QStringList close = TableInk::tooClose(row, cellGap);
            QVERIFY2(close.isEmpty(), qPrintable(close.join(u", "_s)));
        }
        for (ElidedLabel* title : titles) {
            const QString shown = title->shownText();
            // A title may be cut only with the large figures and with the names already at their
            // least width. Even then it must begin with its own first letter and show more than
            // one character, as "Pro…" does for "Products".
            if (large && namesAtTheirLeast)
                QVERIFY2(shown.size() > 1 && shown.front() == title->text().front(),
                         qPrintable(u"\"%1\" shows \"%2\""_s.arg(title->text(), shown)));
            else
                QVERIFY2(shown == title->text(),
                         qPrintable(u"\"%1\" shows \"%2\" in %3 px"_s.arg(title->text(), shown)
                                        .arg(title->width())));
        }
    }

    // The day labels under the revenue and sales bars: each label shown is whole, none cut to
    // a letter beside whole ones; crowded labels are left out evenly instead.
    void dayLabelsWhole_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 600, 710, 900, 1100, 1280})
            QTest::addRow("%d", width) << width;
    }
    void dayLabelsWhole() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardBody* body = bodyOf(open(env, width));
        QVERIFY(loaded());
        settle();
        // The casts give the braced list one element type, which the loop needs to walk over both
        // cards.
        for (PeriodChartCard* card : {static_cast<PeriodChartCard*>(body->revenueChart()),
                                      static_cast<PeriodChartCard*>(body->salesChart())}) {
            BarChart* chart = card->chart();
            QCOMPARE(chart->showing(), BarChart::Showing::Bars);
            QCOMPARE(chart->bars().size(), 30);
            QStringList shown;
            // Zero means that the step is not known yet and -1 that no label has been seen. With
            // labels at bars 0, 5 and 10, the second sets the step to 5 and the third is checked
            // against it: 10 - 5 = 5.
            int every = 0;
            int last = -1;
            for (int i = 0; i < chart->bars().size(); ++i) {
                const QString label = chart->shownLabel(i);
                // An empty text is a label left out to make room, which is allowed; what is shown
                // has to be whole.
                if (label.isEmpty()) continue;
                QVERIFY2(label == chart->bars().at(i).label,
                         qPrintable(u"bar %1: \"%2\" shows \"%3\""_s.arg(i).arg(
                             chart->bars().at(i).label, label)));
                if (last >= 0) {
                    // Evenly: the same number of bars apart.
                    if (every == 0) every = i - last;
                    QCOMPARE(i - last, every);
                }
                last = i;
                shown << label;
            }
            // Three labels make two gaps, the least that can be compared: the first gap sets the
            // step, so with two labels the check for even spacing would prove nothing.
            QVERIFY2(shown.size() >= 3, qPrintable(shown.join(u' ')));
        }
    }

    // A long period label from the server is cut in its pill (whole on hover) and never widens
    // the page past the window: every card stays inside it at the narrowest widths.
    void longPeriodLabelStaysInItsCard_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 380, 600}) QTest::addRow("%d", width) << width;
    }
    void longPeriodLabelStaysInItsCard() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString label =
            u"Supercalifragilistic Wholesale Distribution and Logistics of Lagos, last 30 days"_s;
        // A single category is enough here, since the label and not the bars is what could push
        // the page wider.
        const QJsonObject answer{
            {u"data"_s,
             QJsonObject{{u"periodLabel"_s, label},
                         {u"chartData"_s, QJsonArray{QJsonObject{{u"categoryName"_s, u"Dairy"_s},
                                                                 {u"income"_s, 90000}}}}}}};
        env.server()->override(u"GET"_s, u"/api/statistics/top-categories-by-income"_s,
                               raw(200, QJsonDocument(answer).toJson()));
        DashboardBody* body = bodyOf(open(env, width));
        QVERIFY(loaded());
        settle();
        ChartPill* pill = body->topSellingCategory()->periodPill();
        // text() still returns the whole label, however little of it the pill has room to draw,
        // and the tooltip carries the whole of it too.
        QCOMPARE(pill->text(), label);
        QVERIFY(pill->toolTip().contains(label));
        // The pill is checked along with the four cards, as it could reach past the window by
        // itself.
        const QList<QWidget*> cards{body->revenueChart(), body->salesChart(),
                                    body->topSellingCategory(), body->topProducts(), pill};
        for (QWidget* card : cards) {
            // The point at x = width is one past the card's last pixel, so a card that ends
            // exactly at the window's width is still inside.
            const int right = card->mapTo(env.window(), QPoint(card->width(), 0)).x();
            QVERIFY2(
                right <= env.window()->width(),
                qPrintable(u"%1 ends at %2"_s.arg(card->metaObject()->className()).arg(right)));
        }
    }

    // Money in a table row is written out with grouped digits, not shortened as on the cards, and
    // rounded to whole units with a half going up: 0.5 gives "₦1" and 1234567.6 gives
    // "₦1,234,568".
    void moneyOfARow() {
        QCOMPARE(Topproducts::_formatMoney(1234567.6), u"₦1,234,568"_s);
        QCOMPARE(Topproducts::_formatMoney(950), u"₦950"_s);
        QCOMPARE(Topproducts::_formatMoney(0.5), u"₦1"_s);
        QCOMPARE(Topproducts::_formatMoney(0), u"₦0"_s);
    }

    // The bars' labels: the weekday of "Mon, 03 Mar"; a label without a comma kept whole.
    void shortPeriodLabels() {
        QCOMPARE(PeriodChartCard::_shortPeriodLabel(u"Mon, 03 Mar"_s), u"Mon"_s);
        // Spaces around a label are trimmed even when there is no comma to cut at.
        QCOMPARE(PeriodChartCard::_shortPeriodLabel(u" Jan 2025 "_s), u"Jan 2025"_s);
        QCOMPARE(PeriodChartCard::_shortPeriodLabel(u""_s), u""_s);
        // With the comma in first place nothing stands before it, so the label is empty and does
        // not fall back to the rest of the text.
        QCOMPARE(PeriodChartCard::_shortPeriodLabel(u", x"_s), u""_s);
        // 250,000 of profit is a bar of 2.5 units.
        QCOMPARE(PeriodChartCard::barFor(u"Tue, 04 Mar"_s, 250000).value, 2.5);
    }

    // Opened again from the drawer, the dashboard reads its figures anew: the old ones stay
    // shown until the new ones arrive, and an answer that comes once the user has left again is
    // dropped.
    void openedAgainReadsTodaysFigures() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DashboardPage* page = open(env, 1280);
        DashboardBody* body = bodyOf(page);
        QVERIFY(body);
        QVERIFY(loaded());
        settle();
        // Kept to compare with later. It must hold real figures, or finding the same values after
        // the page is reopened would prove nothing.
        const QStringList before = shownValues(body);
        QVERIFY(!before.contains(u"----"_s));

        AnswerGate gate;
        env.server()->override(u"GET"_s, u"/api/statistics"_s,
                               gate.hold(statisticsWithProducts(777)));
        QVERIFY(tapDrawerRow(u"Customers"_s));
        // Cleared between the two taps, so that the read made when the page was first opened is
        // not mistaken for the new one.
        env.server()->clearLog();
        QVERIFY(tapDrawerRow(u"Dashboard"_s));
        // The page is kept and shown again, not built anew, which is why `body` may still be used
        // below.
        QCOMPARE(Navigator::instance().currentPage(), page);
        // Waits for the request to reach the server. The answer is still held there, so the old
        // figures can be checked at a moment when the new read is known to be under way.
        QVERIFY(waitUntil([&env] { return statisticsAsked(*env.server()); }));
        settle();
        QCOMPARE(shownValues(body), before);  // while the new figures are on their way
        gate.release();
        QVERIFY(waitUntil([body] { return shownValues(body).at(4) == u"777"_s; }));

        // Left for another section before the answer: it is dropped.
        env.server()->override(u"GET"_s, u"/api/statistics"_s,
                               gate.hold(statisticsWithProducts(888)));
        // The page has to be left first, since it is coming back to the dashboard that starts a
        // new read.
        QVERIFY(tapDrawerRow(u"Customers"_s));
        env.server()->clearLog();
        // Made right after the log is cleared, so that replies and logged requests are counted
        // from the same point.
        ReplyCounter replies;
        QVERIFY(tapDrawerRow(u"Dashboard"_s));
        QVERIFY(waitUntil([&env] { return statisticsAsked(*env.server()); }));
        // Leaves while the answer with 888 is still held at the gate, so it arrives with another
        // section on show.
        QVERIFY(tapDrawerRow(u"Reports"_s));
        gate.release();
        // Waits until there are as many replies as logged requests, the held one among them.
        // Without this the check below could pass merely because 888 had not arrived yet.
        QVERIFY(waitUntil([&] { return replies.count >= env.server()->requests().size(); }));
        settle();
        // Read from the controller, since the dashboard is no longer on top. The 777 is left from
        // the step before; an answer that was not dropped would have made it 888.
        QCOMPARE(
            StatCardsRow::valuesFor(StatisticsController::findOrRegister()->statistics()).at(4),
            u"777"_s);
    }
};

}  // namespace tst_dashboard_page

// The class with Q_OBJECT stands in a source file, so its generated moc code is included at the
// end, after the class has been declared.
OVRA_TEST_MAIN(tst_dashboard_page::TestDashboardPage)
#include "tst_dashboard_page.moc"

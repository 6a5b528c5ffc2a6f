/*
 * Drives the Navigator singleton through its page stack: pushes, guard redirects, arguments,
 * controllers tied to a route, results given back to an opener, and the order in which going back
 * closes a snackbar, a dialog and a page. Every test creates its TestEnv before it installs the
 * shared route table, then calls offAllNamed so that the stack starts from one known bottom page.
 * Pages are bare labels named after their route. The stack is read back as route names, while
 * QPointers show when pages and controllers are really destroyed.
 */
#include "platform/controller.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace tst_navigator {

namespace {
// A type of its own, so that a registry lookup by type finds only what the "/bound" binding put
// there. As a Q_OBJECT class defined in a source file it needs the .moc include at the end.
class PageController : public Controller {
    Q_OBJECT
public:
    bool closed = false;
};

// The widget comes back without a parent, so the caller must pass it to something that takes
// ownership. The object name lets a test read which name the page was built with.
QWidget* page(const QString& name) {
    auto* w = new QLabel(name);
    w->setObjectName(name);
    return w;
}

// Sends every route whose name starts with "/locked" to "/open".
class LockGuard : public RouteGuard {
public:
    // An empty answer lets the navigation go on unchanged, also when there is no route at all.
    // "/open" does not match the prefix itself, so a redirected route is not redirected a second
    // time.
    std::optional<QString> redirect(const std::optional<QString>& route) const override {
        if (route && route->startsWith(QLatin1String("/locked"))) return QStringLiteral("/open");
        return std::nullopt;
    }
};

// Counts the show events a widget receives.
class ShowCounter : public QObject {
public:
    // The counter becomes a child of the watched widget, which deletes it. Shows from before this
    // point are not counted, so the moment of creation matters to the tests.
    explicit ShowCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a show event and 0 for others; returning false then passes the
        // event on, so counting does not change what the widget does.
        shows += event->type() == QEvent::Show;
        return false;
    }
};

// The count lives outside the binding because the route's factory makes a new binding at each
// call, and a member count would start again from zero.
class CountingBinding : public RouteBinding {
public:
    explicit CountingBinding(int* runs) : m_runs(runs) {}
    void dependencies() override {
        ++*m_runs;
        Registry::instance().put(new PageController());
    }
    int* m_runs;
};
}  // namespace

class TestNavigator : public QObject {
    Q_OBJECT
    int m_bindingRuns = 0;

    // The first four routes share one guard; "/bound" and "/args" have none. Only "/bound" has a
    // binding.
    void installRoutes() {
        auto guard = std::make_shared<const LockGuard>();
        QList<RouteDef> routes;
        for (const char* n : {"/a", "/b", "/open", "/locked"}) {
            const QString name = QString::fromLatin1(n);
            // The name is captured by value because the builder runs later, when the loop variable
            // is gone.
            routes.append({name, [name] { return page(name); }, guard, {}});
        }
        // The factory captures this test object to reach the run counter, so the route must not be
        // opened after the object is gone.
        routes.append({QStringLiteral("/bound"), [] { return page(QStringLiteral("/bound")); }, nullptr,
                       [this] { return std::make_unique<CountingBinding>(&m_bindingRuns); }});
        // The builder reads the arguments while it runs, so the page's name shows whether they
        // were set before building began. Without a "k" entry the name would be empty.
        routes.append({QStringLiteral("/args"), [] {
                           return page(Navigator::instance().arguments().toMap().value(QStringLiteral("k")).toString());
                       }, nullptr, {}});
        Navigator::instance().setRoutes(routes);
    }

private Q_SLOTS:
    // Only the top of the stack counts as shown: "/a" over "/a" changes nothing, but once "/b"
    // covers it, "/a" is pushed as a second entry.
    void pushOfTheShownRouteDoesNothing() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        QWidget* first = nav.currentPage();
        nav.toNamed(QStringLiteral("/a"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/a")});
        // The same pointer proves that the page was not rebuilt under the same route name.
        QCOMPARE(nav.currentPage(), first);
        nav.toNamed(QStringLiteral("/b"));
        nav.toNamed(QStringLiteral("/a"));
        QCOMPARE(nav.routeStack(), (QStringList{"/a", "/b", "/a"}));
    }

    // The guard replaces the target, not the kind of navigation, so a push to "/locked" adds
    // "/open" and a clearing call leaves "/open" alone.
    void guardRedirectKeepsTheAction() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/locked"));
        QCOMPARE(nav.routeStack(), (QStringList{"/a", "/open"}));  // still a push
        nav.offAllNamed(QStringLiteral("/locked"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/open")});  // still clears
        // The widgets of the cleared entries must have left the window's page container by the
        // time the call returns, not just the list of routes.
        QCOMPARE(env.window()->pages()->count(), 1);
    }

    void argumentsReachThePageBeingBuilt() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/args"), QVariantMap{{QStringLiteral("k"), QStringLiteral("hello")}});
        QCOMPARE(nav.currentPage()->objectName(), QStringLiteral("hello"));
        QCOMPARE(nav.arguments().toMap().value(QStringLiteral("k")).toString(), QStringLiteral("hello"));
    }

    void routeScopedControllersCloseWhenTheirRouteLeaves() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/bound"));
        // The counter is a member that is not reset between tests, so the expected 1 relies on
        // this being the first test to open "/bound".
        QCOMPARE(m_bindingRuns, 1);
        QPointer<PageController> controller = Registry::instance().find<PageController>();
        QVERIFY(controller);
        nav.toNamed(QStringLiteral("/b"));
        QVERIFY(controller);  // still on the stack below
        QVERIFY(nav.back());
        QVERIFY(controller);
        // This step removes "/bound" itself. The controller must be gone at once, as no event loop
        // runs before the next check.
        QVERIFY(nav.back());
        QVERIFY(controller.isNull());
        QVERIFY(!Registry::instance().isRegistered<PageController>());
        QVERIFY(!nav.back());  // nothing below the last page
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/a")});
    }

    // Each call undoes one layer: the first takes the snackbar and leaves "/b", the second takes
    // the page.
    void backFirstClosesASnackbar() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/b"));
        UserNotices::error(QStringLiteral("boom"));
        QVERIFY(Snackbar::isShowing());
        nav.goBack();
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/b"));
        nav.goBack();
        QCOMPARE(nav.currentRoute(), QStringLiteral("/a"));
    }

    void pushedPageReturnsItsResult() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        QVariant result;
        bool done = false;
        // The coroutine reaches its captures through this closure, so the closure and the captured
        // locals must outlive the task.
        auto opener = [&]() -> QCoro::Task<void> {
            result = co_await nav.pushForResult(page(QStringLiteral("form")), QStringLiteral("form"));
            done = true;
        };
        // A QCoro task starts running when called and stops at the first real wait, so the form is
        // already on the stack on the next line.
        auto task = opener();
        QCOMPARE(nav.currentRoute(), QStringLiteral("form"));
        QVERIFY(!done);
        nav.back(true);
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(result, QVariant(true));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/a"));
    }

    void backClosesADialogBeforeThePage() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/b"));
        DialogHost::open(new QLabel(QStringLiteral("dialog")));
        QCOMPARE(DialogHost::openCount(), 1);
        nav.back();
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/b"));
    }

    // A section opened from the drawer closes every page above the bottom one (what they
    // registered with them) without showing any of them on the way; the bottom page's own
    // route shows it again.
    void openSectionClosesAboveTheBottom_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("another section") << "/b" << QStringList{"/a", "/b"};
        QTest::newRow("the bottom page's") << "/a" << QStringList{"/a"};
        QTest::newRow("sent elsewhere by the guard") << "/locked" << QStringList{"/a", "/open"};
    }
    // The stack before the call is "/a", "/bound", "pushed". Opening "/b" must give "/a", "/b";
    // opening "/a" leaves just "/a"; "/locked" ends as "/a", "/open".
    void openSectionClosesAboveTheBottom() {
        QFETCH(QString, route);
        QFETCH(QStringList, stack);
        TestEnv env;
        installRoutes();
        // Show events and isVisible depend on the window being shown, so without this the counts
        // below would prove nothing.
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        QPointer<QWidget> bottom = nav.currentPage();
        nav.toNamed(QStringLiteral("/bound"));
        QPointer<PageController> controller = Registry::instance().find<PageController>();
        // Attached while "/bound" is already visible, so a count above zero would mean it flashed
        // up while being closed.
        auto* boundShows = new ShowCounter(nav.currentPage());
        nav.push(page(QStringLiteral("pushed")), QStringLiteral("pushed"));
        auto* bottomShows = new ShowCounter(bottom);
        // The navigator is a singleton that outlives this test; tying the connection to a local
        // object drops it before the captured list can be used again.
        QObject context;
        QList<QWidget*> shownAgain;
        connect(&nav, &Navigator::pageShownAgain, &context, [&](QWidget* p) { shownAgain << p; });

        nav.openSection(route);
        QCOMPARE(nav.routeStack(), stack);
        QVERIFY(controller.isNull());
        QCOMPARE(boundShows->shows, 0);
        // Only the bottom page's own route brings the old widget back. In the other rows a new
        // page covers it, so it gets neither a show event nor the signal.
        const bool backHome = route == QLatin1String("/a");
        QCOMPARE(bottomShows->shows, backHome ? 1 : 0);
        QCOMPARE(shownAgain, backHome ? QList<QWidget*>{bottom.data()} : QList<QWidget*>{});
        QCOMPARE(nav.currentPage() == bottom, backHome);
        QVERIFY(nav.currentPage()->isVisible());
    }

    // A page closed after its write goes whatever dialog stands over it, and the dialog stays
    // (it asks or tells something of its own); a page covered by another leaves from under it
    // unseen. Its opener gets the result either way.
    void closePageLeavesWhateverDialogIsOnTop_data() {
        QTest::addColumn<bool>("covered");       // another page was opened over the form
        QTest::addColumn<bool>("dialog");        // a dialog stands over both
        QTest::addColumn<QStringList>("stack");  // after closing
        QTest::newRow("on top") << false << false << QStringList{"/a"};
        QTest::newRow("on top, under a dialog") << false << true << QStringList{"/a"};
        QTest::newRow("covered, under a dialog") << true << true << QStringList{"/a", "/b"};
    }
    void closePageLeavesWhateverDialogIsOnTop() {
        QFETCH(bool, covered);
        QFETCH(bool, dialog);
        QFETCH(QStringList, stack);
        TestEnv env;
        installRoutes();
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        QVariant result;
        bool done = false;
        auto opener = [&]() -> QCoro::Task<void> {
            result =
                co_await nav.pushForResult(page(QStringLiteral("form")), QStringLiteral("form"));
            done = true;
        };
        auto task = opener();
        QPointer<QWidget> form = nav.currentPage();
        // A child of the form, not the form itself: the navigator has to find the page from a
        // widget inside it.
        auto* inside = new QLabel(form);  // where the form's code calls from
        if (covered) nav.toNamed(QStringLiteral("/b"));
        QPointer<QWidget> below = nav.currentPage();
        if (dialog) DialogHost::open(new QLabel(QStringLiteral("dialog")));
        // The number is taken while the form is open because it is still usable for the questions
        // asked after the widget is destroyed.
        const int entry = nav.entryOf(inside);
        QVERIFY(entry != 0);

        // In the covered row the stack goes from "/a", "form", "/b" to "/a", "/b", so an entry is
        // taken from the middle.
        QVERIFY(nav.closePageOf(inside, true));
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(result, QVariant(true));
        QCOMPARE(nav.routeStack(), stack);
        QCOMPARE(DialogHost::openCount(), dialog ? 1 : 0);
        if (covered) QCOMPARE(nav.currentPage(), below.data());
        QVERIFY(nav.currentPage()->isVisible());
        // The widget may be deleted later than its entry leaves the stack, so this waits instead
        // of checking at once.
        QVERIFY(waitUntil([&] { return form.isNull(); }));
        QVERIFY(!nav.isOpen(entry));
        QVERIFY(!nav.closePage(entry));  // gone already
        DialogHost::closeAll();
    }

    void backToReturnsToTheTopmostPageOfARoute() {
        TestEnv env;
        installRoutes();
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/b"));
        QPointer<QWidget> b = nav.currentPage();
        nav.push(page(QStringLiteral("profile")), QStringLiteral("profile"));
        nav.push(page(QStringLiteral("more")), QStringLiteral("more"));
        QObject context;
        QList<QWidget*> shownAgain;
        connect(&nav, &Navigator::pageShownAgain, &context, [&](QWidget* p) { shownAgain << p; });

        // An unknown route gives false and closes nothing: "/a", "/b", "profile" and "more" are
        // all still there.
        QVERIFY(!nav.backTo(QStringLiteral("/nowhere")));
        QCOMPARE(nav.depth(), 4);
        // Two pages close in one call, yet the signal comes once, for "/b"; "profile" is not
        // announced on the way down.
        QVERIFY(nav.backTo(QStringLiteral("/b")));
        QCOMPARE(nav.routeStack(), (QStringList{"/a", "/b"}));
        QCOMPARE(nav.currentPage(), b.data());
        QCOMPARE(shownAgain, QList<QWidget*>{b.data()});
        QVERIFY(nav.backTo(QStringLiteral("/b")));  // already on top: nothing happens
        QCOMPARE(shownAgain.size(), 1);
    }
};

}  // namespace tst_navigator

OVRA_TEST_MAIN(tst_navigator::TestNavigator)
#include "tst_navigator.moc"

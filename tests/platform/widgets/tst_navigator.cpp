#include "platform/controller.h"
#include "platform/registry.h"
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
class PageController : public Controller {
    Q_OBJECT
public:
    bool closed = false;
};

QWidget* page(const QString& name) {
    auto* w = new QLabel(name);
    w->setObjectName(name);
    return w;
}

// Sends every route whose name starts with "/locked" to "/open".
class LockGuard : public RouteGuard {
public:
    std::optional<QString> redirect(const std::optional<QString>& route) const override {
        if (route && route->startsWith(QLatin1String("/locked"))) return QStringLiteral("/open");
        return std::nullopt;
    }
};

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

    void installRoutes() {
        auto guard = std::make_shared<const LockGuard>();
        QList<RouteDef> routes;
        for (const char* n : {"/a", "/b", "/open", "/locked"}) {
            const QString name = QString::fromLatin1(n);
            routes.append({name, [name] { return page(name); }, guard, {}});
        }
        routes.append({QStringLiteral("/bound"), [] { return page(QStringLiteral("/bound")); }, nullptr,
                       [this] { return std::make_unique<CountingBinding>(&m_bindingRuns); }});
        routes.append({QStringLiteral("/args"), [] {
                           return page(Navigator::instance().arguments().toMap().value(QStringLiteral("k")).toString());
                       }, nullptr, {}});
        Navigator::instance().setRoutes(routes);
    }

private Q_SLOTS:
    void pushOfTheShownRouteDoesNothing() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        QWidget* first = nav.currentPage();
        nav.toNamed(QStringLiteral("/a"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/a")});
        QCOMPARE(nav.currentPage(), first);
        nav.toNamed(QStringLiteral("/b"));
        nav.toNamed(QStringLiteral("/a"));
        QCOMPARE(nav.routeStack(), (QStringList{"/a", "/b", "/a"}));
    }

    void guardRedirectKeepsTheAction() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/locked"));
        QCOMPARE(nav.routeStack(), (QStringList{"/a", "/open"}));  // still a push
        nav.offAllNamed(QStringLiteral("/locked"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/open")});  // still clears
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
        QCOMPARE(m_bindingRuns, 1);
        QPointer<PageController> controller = Registry::instance().find<PageController>();
        QVERIFY(controller);
        nav.toNamed(QStringLiteral("/b"));
        QVERIFY(controller);  // still on the stack below
        QVERIFY(nav.back());
        QVERIFY(controller);
        QVERIFY(nav.back());
        QVERIFY(controller.isNull());
        QVERIFY(!Registry::instance().isRegistered<PageController>());
        QVERIFY(!nav.back());  // nothing below the last page
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/a")});
    }

    void backFirstClosesASnackbar() {
        TestEnv env;
        installRoutes();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/a"));
        nav.toNamed(QStringLiteral("/b"));
        Snackbar::error(QStringLiteral("boom"));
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
        auto opener = [&]() -> QCoro::Task<void> {
            result = co_await nav.pushForResult(page(QStringLiteral("form")), QStringLiteral("form"));
            done = true;
        };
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
};

}  // namespace tst_navigator

OVRA_TEST_MAIN(tst_navigator::TestNavigator)
#include "tst_navigator.moc"

/*
 * Checks the page a user gets in place of one their role does not open: its layout at each window
 * width, and its two ways back, the "Go Back" button and the back link. Each test creates a
 * TestEnv, gives the shared Navigator the routes from frameRoutes(), shows the window and
 * navigates by route name. Results are read from the Navigator's route stack and from the body
 * widget that shownBody() finds. The Navigator is one instance for all tests, so each sets the
 * routes and starts with offAllNamed() before it checks anything.
 */
#include "middleware/role_guard_middleware.h"
#include "platform/user_notices.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "utils/role_access.h"
#include "views/no_permission/no_permission.h"
#include "views/no_permission/widget/no_permission_body.h"
#include "views/placeholder/widget/placeholder_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_no_permission {

namespace {
// The route table with every guarded page a placeholder in the main page frame.
QList<RouteDef> frameRoutes() {
    // One guard object is shared by all the drawer routes.
    const auto guard = std::make_shared<const RoleGuardMiddleware>();
    QList<RouteDef> routes;
    // The name is captured by copy, because the page is built long after the loop's reference has
    // gone.
    for (const QString& name : RoleAccess::drawerRoutes())
        routes.append({name, [name] { return new PlaceholderPage(name); }, guard, {}});
    routes.append({QStringLiteral("/"),
                   [] { return new PlaceholderPage(QStringLiteral("/")); },
                   nullptr,
                   {}});
    // No guard here: this is where refused navigation ends, and it must open for whoever is sent
    // to it, also with nobody signed in.
    routes.append(
        {QStringLiteral("/noPermission"), [] { return new NoPermission(); }, nullptr, {}});
    return routes;
}
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Handles pending events first, then returns null if another page is current or the page shows
// some other widget. Call it again after navigating, since a body belongs to the page it was found
// on.
NoPermissionBody* shownBody() {
    settle();
    auto* page = qobject_cast<NoPermission*>(Navigator::instance().currentPage());
    return page ? qobject_cast<NoPermissionBody*>(page->currentWidget()) : nullptr;
}

// Called before a guarded route is opened, so that the role is in place when the guard decides.
void signInAs(TestEnv& env, const QString& role) {
    env.signInWith({{QStringLiteral("full_name"), QStringLiteral("Tunde")},
                    {QStringLiteral("role_name"), role}});
}
}  // namespace

class TestNoPermission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows sit on both sides of each change of layout: 699 and 700, 1099 and 1100. The width
    // is a share of the window, cut to whole pixels and then capped: 360 x 0.92 = 331.2 gives 331,
    // 699 x 0.92 = 643.08 is held at 420, and 1099 x 0.75 = 824.25 is held at 800.
    void variantsAndContentWidth_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("contentWidth");  // -1: no limit
        QTest::newRow("narrowest phone") << 360 << "noPermissionMobile" << 331;
        QTest::newRow("phone, 92 %") << 400 << "noPermissionMobile" << 368;
        QTest::newRow("phone, held at 420") << 699 << "noPermissionMobile" << 420;
        QTest::newRow("tablet from 700") << 700 << "noPermissionTablet" << 525;
        QTest::newRow("tablet, 75 %") << 900 << "noPermissionTablet" << 675;
        QTest::newRow("tablet, held at 800") << 1099 << "noPermissionTablet" << 800;
        QTest::newRow("desktop") << 1100 << "noPermissionDesktop" << -1;
    }
    void variantsAndContentWidth() {
        QFETCH(int, window);
        QFETCH(QString, variant);
        QFETCH(int, contentWidth);
        TestEnv env;
        Navigator::instance().setRoutes(frameRoutes());
        env.window()->resize(window, 700);
        env.window()->show();
        Navigator::instance().offAllNamed(QStringLiteral("/noPermission"));
        NoPermissionBody* body = shownBody();
        QVERIFY(body);
        QCOMPARE(body->objectName(), variant);
        QCOMPARE(body->contentWidth(), contentWidth);
        QCOMPARE(body->findChild<QLabel*>(QStringLiteral("noPermissionTitle"))->text(),
                 QStringLiteral("You Don\u2019t Have Permission"));
        QCOMPARE(body->findChild<QLabel*>(QStringLiteral("noPermissionMessage"))->text(),
                 QStringLiteral("Your role doesn\u2019t allow access to this page."));
        QCOMPARE(body->goBackButton()->text(), QStringLiteral("Go Back"));
        QCOMPARE(body->goBackButton()->size(), QSize(188, 40));
        QVERIFY(
            !body->findChild<QWidget*>(QStringLiteral("customNavBar")));  // no drawer, no header
        QVERIFY(!body->findChild<QWidget*>(QStringLiteral("customHeader")));
    }

    void cashierIsSentHereAndGoesBack() {
        TestEnv env;
        signInAs(env, QStringLiteral("Cashier"));
        Navigator::instance().setRoutes(frameRoutes());
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/pos"));
        nav.toNamed(QStringLiteral("/inventory"));
        // The refused "/inventory" is not on the stack, so one step back lands on "/pos" and does
        // not meet the guard again.
        QCOMPARE(nav.routeStack(), (QStringList{"/pos", "/noPermission"}));
        WindowInput::click(shownBody()->goBackButton());
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/pos")});

        // A second refusal, to try the other control; it opens a new page, so the body is looked
        // up afresh.
        nav.toNamed(QStringLiteral("/dashboard"));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/noPermission"));
        WindowInput::click(shownBody()->backLink());
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/pos")});
    }

    void asTheFirstPageBothWaysBackDoNothing() {
        TestEnv env;
        Navigator::instance().setRoutes(frameRoutes());
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/noPermission"));
        NoPermissionBody* body = shownBody();
        WindowInput::click(body->goBackButton());
        WindowInput::click(body->backLink());
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/noPermission")});
        // The same body pointer shows that the page was neither replaced nor rebuilt.
        QCOMPARE(shownBody(), body);
    }

    void aShowingSnackbarClosesFirst_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("Back link") << "backLink";
        QTest::newRow("Go Back button") << "goBackButton";
    }
    // The first click only closes the snackbar and the second one goes back. The button pointer
    // serves both clicks because the first leaves the page in place.
    void aShowingSnackbarClosesFirst() {
        QFETCH(QString, control);
        TestEnv env;
        signInAs(env, QStringLiteral("Cashier"));
        Navigator::instance().setRoutes(frameRoutes());
        env.window()->show();
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/pos"));
        nav.toNamed(QStringLiteral("/settings"));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/noPermission"));
        UserNotices::error(QStringLiteral("Something failed"));
        // Without a snackbar showing, the first click would already go back.
        QVERIFY(Snackbar::isShowing());
        auto* button = shownBody()->findChild<QAbstractButton*>(control);
        WindowInput::click(button);
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(nav.currentRoute(), QStringLiteral("/noPermission"));
        WindowInput::click(button);
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/pos")});
    }
};

}  // namespace tst_no_permission

OVRA_TEST_MAIN(tst_no_permission::TestNoPermission)
#include "tst_no_permission.moc"

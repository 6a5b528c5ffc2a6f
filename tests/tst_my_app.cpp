/*
 * Checks where the application opens and what it has set up by then. A table-driven test fills the
 * key-value store with a token, a signed-in flag and a user object and asks MyApp for the start
 * route. The other test builds the application itself, then looks at the registry and at the
 * navigator's stack. Store, registry and navigator are shared by the whole process, so a TestEnv
 * is created before they are touched.
 */
#include "my_app.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "services/auth_service.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_my_app {

class TestMyApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialRoute_data() {
        QTest::addColumn<QJsonValue>("loggedIn");
        QTest::addColumn<QString>("token");  // "<none>" for no token
        QTest::addColumn<QString>("user");   // JSON text or "<none>"
        QTest::addColumn<QString>("route");
        QTest::newRow("no session") << QJsonValue() << "<none>" << "<none>" << "/";
        // The token counts as missing although the flag is true and the user is an Admin.
        QTest::newRow("token of spaces") << QJsonValue(true) << "   " << R"({"role_name":"Admin"})" << "/";
        QTest::newRow("flag false") << QJsonValue(false) << "t" << R"({"role_name":"Admin"})" << "/";
        QTest::newRow("cashier any case") << QJsonValue(true) << "t" << R"({"role_name":"  cAsHiEr "})" << "/pos";
        QTest::newRow("no user object") << QJsonValue(true) << "t" << "<none>" << "/dashboard";
        QTest::newRow("unreadable role") << QJsonValue(true) << "t" << R"({"role":[1]})" << "/dashboard";
        QTest::newRow("nested user not unwrapped") << QJsonValue(true) << "t" << R"({"user":{"role_name":"Cashier"}})" << "/dashboard";
    }
    void initialRoute() {
        QFETCH(QJsonValue, loggedIn);
        QFETCH(QString, token);
        QFETCH(QString, user);
        QFETCH(QString, route);
        TestEnv env;
        KeyValueStore& store = KeyValueStore::instance();
        AuthService auth(store);
        if (token != QLatin1String("<none>")) auth.saveToken(token);
        if (!loggedIn.isNull()) store.setValue(QStringLiteral("loggedIn"), loggedIn);
        if (user != QLatin1String("<none>"))
            store.setValue(QStringLiteral("user"), QJsonDocument::fromJson(user.toUtf8()).object());
        QCOMPARE(MyApp::_getInitialRoute(store), route);
    }

    void startsWithAuthServiceRegisteredAndOpensTheRoute() {
        TestEnv env;
        Navigator::instance().setHost(nullptr);
        MyApp app(QStringLiteral("/"));
        AppWindow* window = app.build();
        QVERIFY(window);
        QVERIFY(Registry::instance().find<AuthService>());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/"));
        // Signed out, a guarded page opens the sign-in page instead.
        Navigator::instance().toNamed(QStringLiteral("/dashboard"));
        // The refused page leaves no entry of its own: the stack still holds the single "/".
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/")});
        // Locals go in reverse order, `app` before `env`, so by then the navigator points at the
        // pages of env's window.
        Navigator::instance().reset();
        Navigator::instance().setHost(env.window()->pages());
    }
};

}  // namespace tst_my_app

OVRA_TEST_MAIN(tst_my_app::TestMyApp)
#include "tst_my_app.moc"

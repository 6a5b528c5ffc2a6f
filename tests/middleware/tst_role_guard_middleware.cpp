/*
 * Checks where the role guard sends a visitor, given the session and the route. Each row builds a
 * fresh TestEnv, brings the session to the named state and then asks the guard once for the route
 * and once for no route. Without a login, protected pages lead to "/"; a cashier is sent to
 * "/noPermission" from the pages closed to that role.
 */
#include "middleware/role_guard_middleware.h"
#include "platform/registry.h"
#include "services/auth_service.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_role_guard_middleware {

class TestRoleGuardMiddleware : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirect_data() {
        QTest::addColumn<QString>("session");  // "none", "registered-out", or a role
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("redirect");  // "" = opens
        QTest::newRow("no service registered") << "none" << "/dashboard" << "/";
        QTest::newRow("signed out") << "registered-out" << "/pos" << "/";
        QTest::newRow("public while signed out") << "registered-out" << "/signupScreen" << "";
        QTest::newRow("cashier inventory") << "Cashier" << "/inventory" << "/noPermission";
        // The role is compared without regard to case or to blanks around it.
        QTest::newRow("cashier in capitals") << " CASHIER " << "/settings" << "/noPermission";
        QTest::newRow("cashier pos") << "cashier" << "/pos" << "";
        QTest::newRow("cashier no-permission page") << "Cashier" << "/noPermission" << "";
        // The whole role name must match; a name that merely begins with "cashier" is not
        // restricted.
        QTest::newRow("cashier x is not a cashier") << "cashier x" << "/inventory" << "";
        QTest::newRow("manager anything") << "Manager" << "/usersRoles" << "";
    }
    void redirect() {
        QFETCH(QString, session);
        QFETCH(QString, route);
        QFETCH(QString, redirect);
        TestEnv env;
        // For "none" env.auth() is not called at all, since that call is what sets this row apart
        // from "registered-out".
        if (session != QLatin1String("none")) {
            AuthService& auth = env.auth();
            if (session != QLatin1String("registered-out"))
                auth.login(QStringLiteral("t"), QJsonObject{{QStringLiteral("role_name"), session}});
        }
        const auto result = RoleGuardMiddleware().redirect(route);
        // No redirect is an empty optional, which value_or turns into the "" of the table.
        QCOMPARE(result.value_or(QString()), redirect);
        // Without a route there is nothing to guard, so no redirect is given in any of these
        // sessions.
        QVERIFY(!RoleGuardMiddleware().redirect(std::nullopt));
    }
};

}  // namespace tst_role_guard_middleware

OVRA_TEST_MAIN(tst_role_guard_middleware::TestRoleGuardMiddleware)
#include "tst_role_guard_middleware.moc"

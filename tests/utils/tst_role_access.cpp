/*
 * Fixes the rules that tie a user's role to the pages: who counts as a cashier, where each role
 * starts, which routes it may open and how the role is read from the stored user object. The tests
 * call RoleAccess directly, with no window and no signed-in user, so every input is visible in the
 * tables.
 */
#include "support/test_main.h"
#include "utils/role_access.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_role_access {

class TestRoleAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cashierTest_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("cashier");
        QTest::newRow("exact") << "Cashier" << true;
        QTest::newRow("capitals and spaces") << "  CASHIER  " << true;
        // The whole trimmed text has to match; containing the word is not enough.
        QTest::newRow("further word") << "cashier x" << false;
        QTest::newRow("prefix word") << "head cashier" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("admin") << "Admin" << false;
    }
    // One answer drives three others: a cashier starts at /pos and is kept out of /inventory,
    // others start at /dashboard and get in. The invoice details are open to both.
    void cashierTest() {
        QFETCH(QString, role);
        QFETCH(bool, cashier);
        QCOMPARE(RoleAccess::isCashier(role), cashier);
        QCOMPARE(RoleAccess::homeRouteFor(role), cashier ? QStringLiteral("/pos") : QStringLiteral("/dashboard"));
        QCOMPARE(RoleAccess::canAccessRoute(role, QStringLiteral("/inventory")), !cashier);
        QCOMPARE(RoleAccess::canAccessRoute(role, QStringLiteral("/invoice/invoice_details")), true);
    }

    void access_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("allowed");
        // With no role there is nothing to restrict by, so the route is allowed instead of
        // refused.
        QTest::newRow("empty role allows all") << "" << "/settings" << true;
        QTest::newRow("public for cashier") << "Cashier" << "/noPermission" << true;
        QTest::newRow("sign-in for cashier") << "cashier" << "/" << true;
        QTest::newRow("cashier pos") << "Cashier" << "/pos" << true;
        QTest::newRow("cashier transactions") << "Cashier" << "/transactionPage" << true;
        QTest::newRow("cashier dashboard") << "Cashier" << "/dashboard" << false;
        QTest::newRow("cashier support") << "Cashier" << "/contact_support" << false;
        // Roles ignore capitals, routes do not: /pos is allowed above, /POS is another, unlisted
        // route.
        QTest::newRow("route names exact") << "Cashier" << "/POS" << false;
        QTest::newRow("manager settings") << "Manager" << "/settings" << true;
        // A route that is on no list is refused to a cashier but open to other roles.
        QTest::newRow("unknown route for others") << "Manager" << "/nowhere" << true;
    }
    void access() {
        QFETCH(QString, role);
        QFETCH(QString, route);
        QFETCH(bool, allowed);
        QCOMPARE(RoleAccess::canAccessRoute(role, route), allowed);
    }

    void routeSets() {
        QCOMPARE(RoleAccess::allowedRoutesFor(QStringLiteral("  ")).size(), 0);
        // The sizes are exact, so adding or removing a route for a role means changing the number
        // here too.
        QCOMPARE(RoleAccess::allowedRoutesFor(QStringLiteral("Cashier")).size(), 6);
        QCOMPARE(RoleAccess::allowedRoutesFor(QStringLiteral("Admin")).size(), 24);
        QCOMPARE(RoleAccess::publicRoutes().size(), 9);
        for (const QString& r : RoleAccess::publicRoutes()) QVERIFY(!RoleAccess::drawerRoutes().contains(r));
    }

    void roleFromUserMap_data() {
        QTest::addColumn<QString>("json");  // "<none>": no user object
        QTest::addColumn<QString>("role");
        QTest::newRow("nothing") << "<none>" << "Staff";
        QTest::newRow("empty") << "{}" << "Staff";
        QTest::newRow("blank role_name, text role") << R"({"role_name":"  ","role":"Cashier"})" << "Cashier";
        // The name is trimmed but keeps its capitals as they are, hence "cashier" and not
        // "Cashier".
        QTest::newRow("role object") << R"({"role":{"name":" cashier "}})" << "cashier";
        QTest::newRow("nested user not unwrapped") << R"({"user":{"role_name":"Cashier"}})" << "Staff";
    }
    void roleFromUserMap() {
        QFETCH(QString, json);
        QFETCH(QString, role);
        std::optional<QJsonObject> user;
        // Keeps "no user object" apart from an empty one: "{}" gives an optional that holds an
        // object without members.
        if (json != QLatin1String("<none>")) user = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(RoleAccess::roleFromUserMap(user), role);
    }
};

}  // namespace tst_role_access

OVRA_TEST_GUILESS_MAIN(tst_role_access::TestRoleAccess)
#include "tst_role_access.moc"

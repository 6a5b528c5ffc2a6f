/*
 * Checks how RolesRepository turns the answer of GET /api/roles into a list of AppRole or into an
 * AppError whose message the user can read. Each test sets up its own TestEnv with a local server
 * and awaits fetchRoles(); signing in comes first wherever a request has to go out. The answer is
 * built from the demo state, or from a canned reply put over the route before the call, and the
 * checks look at the roles, the error text or the logged requests.
 */
#include "dev_server.h"
#include "repo/roles/roles_repository.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_roles_repository {

using namespace Qt::StringLiterals;

namespace {
// A task that succeeds gives a marker text instead of an empty string, so a missing failure shows
// plainly in the comparison. Exceptions other than AppError pass through to the test.
QString failureOf(QCoro::Task<QList<AppRole>> task) {
    try {
        awaitTask(std::move(task));
    } catch (const AppError& e) {
        return e.message();
    }
    return u"<no failure>"_s;
}

// Status and body are captured by value because the handler runs later, when the request arrives.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, u"application/json"_s);
    };
}
}  // namespace

class TestRolesRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rolesOfTheDemoBusiness() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QList<AppRole> roles = awaitTask(RolesRepository().fetchRoles());
        QCOMPARE(roles.size(), 12);
        QCOMPARE(roles.first().name, u"Admin"_s);
        QCOMPARE(roles.first().permissions,
                 QStringList{u"all sections"_s});  // an "access" list, as sent
        QCOMPARE(roles.at(2).id, u"r-cashier"_s);
        QCOMPARE(roles.at(2).permissions, (QStringList{u"Sales:Create"_s, u"Products:Read"_s}));
        QCOMPARE(roles.at(3).description, u"Custom role"_s);
        QCOMPARE(roles.at(4).usersCount, 12);  // a count sent as text
        QVERIFY(roles.at(5).id.startsWith("r_store_manager_"_L1));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, u"/api/roles"_s);
        QVERIFY(sent.headers.value(u"authorization"_s).startsWith("Bearer "_L1));
        // A GET carries no body, so it must not announce a type for one.
        QVERIFY(!sent.headers.contains(u"content-type"_s));
    }

    // Qt Test pairs this with answers() by name and runs that slot once per row.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");  // the failure, or the names read
        // The bare 3 is skipped rather than failing the whole list, so the names read are "A,B".
        QTest::newRow("status in any case")
            << 200
            << QByteArray(R"({"status": "SUCCESS", "roles": [{"name": "A"}, 3, {"name": "B"}]})")
            << "A,B";
        // The server's "Boom" is dropped: outside status 200 the text is built from the code
        // alone.
        QTest::newRow("500") << 500 << QByteArray(R"({"message": "Boom"})")
                             << "Failed to fetch roles. Status code: 500";
        QTest::newRow("401") << 401 << QByteArray("{}")
                             << "Failed to fetch roles. Status code: 401";
        QTest::newRow("201 is not 200")
            << 201 << QByteArray(R"({"status": "success", "roles": []})")
            << "Failed to fetch roles. Status code: 201";
        QTest::newRow("a list body")
            << 200 << QByteArray(R"([{"name": "A"}])") << "Invalid API response format";
        QTest::newRow("status error without message")
            << 200 << QByteArray(R"({"status": "error"})") << "Failed to fetch roles";
        QTest::newRow("status error with message")
            << 200 << QByteArray(R"({"status": "error", "message": "No company"})") << "No company";
        // A missing status counts as a failure, even though the empty list beside it would be
        // readable.
        QTest::newRow("no status")
            << 200 << QByteArray(R"({"roles": []})") << "Failed to fetch roles";
        QTest::newRow("roles missing") << 200 << QByteArray(R"({"status": "success"})")
                                       << "Invalid API response structure: roles missing";
        QTest::newRow("roles not a list")
            << 200 << QByteArray(R"({"status": "success", "roles": {"a": 1}})")
            << "Invalid API response structure: roles missing";
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/roles"_s, answer(status, body));
        QString got;
        try {
            QStringList names;
            for (const AppRole& role : awaitTask(RolesRepository().fetchRoles()))
                names << role.name;
            // Names and failure text end up in the same string, so one comparison serves both
            // kinds of row.
            got = names.join(u',');
        } catch (const AppError& e) {
            got = e.message();
        }
        QCOMPARE(got, outcome);
    }

    void pageNotJsonKeepsItsOwnText() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Status 200 gets past the status check, so the failure comes from parsing the body.
        env.server()->override(u"GET"_s, u"/api/roles"_s, answer(200, "<html>down</html>"));
        QVERIFY(failureOf(RolesRepository().fetchRoles())
                    .startsWith("Invalid response from the server: "_L1));
    }

    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        QCOMPARE(failureOf(RolesRepository().fetchRoles()), u"User not authenticated"_s);
        QVERIFY(env.server()->requests().isEmpty());
    }
};

}  // namespace tst_roles_repository

OVRA_TEST_MAIN(tst_roles_repository::TestRolesRepository)
#include "tst_roles_repository.moc"

/*
 * Runs the settings repository against a local development server. One test takes the server's own
 * answer and checks both the returned object and the logged request. The other replaces the answer
 * for the settings path, row by row, and checks the message of the error thrown. Signing in has to
 * come before the fetch, because without a token the repository fails before it sends anything.
 */
#include "dev_server.h"
#include "repo/systemsettings/systems_setting_repo.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_systems_setting_repo {

using namespace Qt::Literals::StringLiterals;

// How the published settings are read, and every way the read fails.
class TestSystemsSettingRepo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheSettings() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SystemsSettingRepo repo;
        const QJsonObject settings = awaitTask(repo.fetchSystemSettings());
        QCOMPARE(settings.value(u"supportemail"_s).toString(), u"support@ovra.test"_s);
        // The spaces around the number are kept, so trimming is left to whoever uses the value.
        QCOMPARE(settings.value(u"supportphonenumber"_s).toString(), u"  +234 800 123 4567  "_s);
        QVERIFY(settings.contains(u"app_name"_s));  // the other keys pass through unread
        const QList<LoggedRequest> log = env.server()->requests();
        // Exactly one entry: the fetch sends a single request, and signing in through the
        // environment leaves none in the log.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().method, u"GET"_s);
        QCOMPARE(log.first().path, u"/api/system-settings"_s);
        QCOMPARE(log.first().headers.value(u"authorization"_s), u"Bearer "_s + *env.auth().token());
    }

    void failures_data() {
        QTest::addColumn<int>("status");  // 0: no token; -1: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("no token") << 0 << QByteArray() << "User not authenticated";
        QTest::newRow("connection dropped") << -1 << QByteArray() << "No internet connection";
        // The body would be acceptable with a 200, so it is the status alone that fails here.
        QTest::newRow("201 is not 200")
            << 201 << QByteArray(R"({"system_settings":{}})") << "Failed to fetch system settings";
        QTest::newRow("server error")
            << 500 << QByteArray(R"({"message":"boom"})") << "Failed to fetch system settings";
        QTest::newRow("no settings")
            << 200 << QByteArray(R"({"status":"success"})") << "System settings not found";
        QTest::newRow("null settings")
            << 200 << QByteArray(R"({"system_settings":null})") << "System settings not found";
        // A wrong type gets its own message, while a missing or null member counts as not found.
        QTest::newRow("settings a list")
            << 200 << QByteArray(R"({"system_settings":[1]})")
            << "Unexpected response format: \"system_settings\" is not an object";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                                  << "Invalid response from the server";
        // Valid JSON, but not an object, so it gives the same message as a body that cannot be
        // parsed.
        QTest::newRow("a list body")
            << 200 << QByteArray("[]") << "Invalid response from the server";
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        if (status != 0) env.signInAs(DemoState::kAdminEmail);
        // The handler captures copies of the row's values. With status 0 it is set as well but not
        // reached.
        env.server()->override(
            u"GET"_s, u"/api/system-settings"_s, [status, body](const DevRequest&, DemoState&) {
                return status < 0 ? DevResponse::dropped()
                                  : DevResponse::raw(status, body, u"application/json"_s);
            });
        SystemsSettingRepo repo;
        // Stays empty if nothing is thrown. No row expects an empty message, so a fetch that
        // succeeds fails the check below.
        QString seen;
        try {
            awaitTask(repo.fetchSystemSettings());
        } catch (const AppError& e) {
            seen = e.message();
        }
        QVERIFY2(seen.startsWith(message), qPrintable(seen));
        // A dropped connection is still logged, and the count of 1 shows that it is not tried
        // again.
        QCOMPARE(env.server()->requests().size(), status == 0 ? 0 : 1);
    }
};

}  // namespace tst_systems_setting_repo

OVRA_TEST_MAIN(tst_systems_setting_repo::TestSystemsSettingRepo)
#include "tst_systems_setting_repo.moc"

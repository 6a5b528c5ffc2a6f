/*
 * Checks a password change from the repository call to the request the local server logs, and on
 * to the sign-ins that follow. Each test builds its own TestEnv and, except where the missing
 * token is the subject, signs in as the demo admin first. Some tests let the demo server decide
 * the outcome, while the table of failures replaces its answer and compares the text the user
 * would get.
 */
#include "dev_server.h"
#include "repo/auth/login_repository.h"
#include "repo/settings/change_password_repository.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/api_exception.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_change_password_repository {

using namespace ServerAnswers;

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row.
class TestChangePasswordRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The new text, blanks included, is the next sign-in's password; the old one no longer works.
    void theNewTextAsTypedSignsIn() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString typed = QStringLiteral(" n3w pass ");
        awaitTask(
            ChangePasswordRepository().updatePassword(QStringLiteral("Ovra@2026"), typed, typed));
        // Taken before the sign-ins below, which send requests of their own.
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("PUT"));
        QCOMPARE(sent.path, QStringLiteral("/api/updatePassword"));
        // Comparing bytes fixes the key order and the blanks at both ends of the new text.
        QCOMPARE(
            sent.body,
            QByteArray(
                R"({"current_password":"Ovra@2026","password":" n3w pass ","password_confirmation":" n3w pass "})"));
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));

        const LoginResponse signedIn =
            awaitTask(LoginRepository().login({DemoState::kAdminEmail, typed, false}));
        QVERIFY(!signedIn.token.isEmpty());
        // Trimmed, the text is "n3w pass"; its refusal shows that the blanks were stored as part
        // of the password.
        QVERIFY_THROWS_EXCEPTION(
            ApiException,
            awaitTask(LoginRepository().login({DemoState::kAdminEmail, typed.trimmed(), false})));
        QVERIFY_THROWS_EXCEPTION(
            ApiException, awaitTask(LoginRepository().login(
                              {DemoState::kAdminEmail, QStringLiteral("Ovra@2026"), false})));
    }

    void wrongCurrentPassword() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(
            failureOf(ChangePasswordRepository().updatePassword("wrong-one", "abcdef", "abcdef")),
            QStringLiteral("The current password is incorrect."));
    }

    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("201 is success") << 201 << QByteArray() << kNoFailure;
        // The server's "Token expired" is not shown: a 401 has a fixed text.
        QTest::newRow("401") << 401 << QByteArray(R"({"message": "Token expired"})")
                             << "Unauthorized. Please log in again.";
        QTest::newRow("message") << 422
                                 << QByteArray(
                                        R"({"message": "Nope", "errors": {"password": ["Short"]}})")
                                 << "Nope";
        QTest::newRow("empty message kept") << 422 << QByteArray(R"({"message": ""})") << "";
        // "password" stands first in the body, so "Too short" wins. A QJsonObject sorts its keys
        // and would put "current_password" first, giving "Wrong".
        QTest::newRow("first field of errors, body order")
            << 422
            << QByteArray(
                   R"({"message": null, "errors": {"password": ["Too short", "x"], "current_password": ["Wrong"]}})")
            << "Too short";
        // JSON with neither a message nor field errors is shown as the raw body, unlike a body
        // that is not JSON, which gives the fixed text.
        QTest::newRow("neither: the body")
            << 400 << QByteArray(R"({"error":"bad"})") << R"({"error":"bad"})";
        QTest::newRow("first field's list empty: the body")
            << 422 << QByteArray(R"({"errors":{"a":[]}})") << R"({"errors":{"a":[]}})";
        QTest::newRow("not JSON") << 500 << QByteArray("<html>down</html>")
                                  << "Failed to change password";
        QTest::newRow("empty body") << 500 << QByteArray() << "Failed to change password";
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("PUT", "/api/updatePassword", raw(status, body));
        QCOMPARE(
            failureOf(ChangePasswordRepository().updatePassword("Ovra@2026", "abcdef1", "abcdef1")),
            message);
        // A refused token leaves the session as it is.
        QVERIFY(env.auth().isAuthenticated());
    }

    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        QCOMPARE(failureOf(ChangePasswordRepository().updatePassword("a", "b", "b")),
                 QStringLiteral("User not authenticated"));
        // The empty log shows that the call fails before anything reaches the network.
        QVERIFY(env.server()->requests().isEmpty());
    }
};

}  // namespace tst_change_password_repository

OVRA_TEST_MAIN(tst_change_password_repository::TestChangePasswordRepository)
#include "tst_change_password_repository.moc"

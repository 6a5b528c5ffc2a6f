/*
 * Runs the login, password-reset and signup repositories against a local development server and
 * checks both what they send and how they read what comes back. Table-driven tests replace a
 * route's answer with a fixed status and body, then sort the result into a value or a kind of
 * exception; the other tests let the demo server answer, or run with no connection, and look at
 * its request log, its state or the failure. Each test body builds its own TestEnv first, and a
 * route has to be overridden before the repository is called. The Outcome enum is the common
 * vocabulary of the login and reset tables.
 */
#include "dev_server.h"
#include "repo/api_failure.h"
#include "repo/auth/forgot_password_repository.h"
#include "repo/auth/login_repository.h"
#include "repo/auth/signup_repository.h"
#include "repo/network_failure.h"
#include "repo/server_failure.h"
#include "repo/unread_write_answer.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/api_exception.h"

#include <QtTest>

namespace tst_auth_repositories {

namespace {
// Captures the status and body by value, so the handler stays valid after the caller's locals are
// gone. It ignores the request and leaves the demo state alone, which means that an overridden
// route tests only how the repository reads an answer.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, QStringLiteral("application/json"));
    };
}

// Unread: a success status whose body is not the answer read, so that the write may or may not
// have been carried out (UnreadWriteAnswer).
enum class Outcome { Success, Refused, Unreadable, Unread };

// The password is padded with spaces and the phone number keeps its punctuation on purpose:
// signupSendsNineKeysInOrder compares the sent bytes, so trimming or normalising either one would
// show there.
SignupInfo sampleSignup() {
    SignupInfo info;
    info.fullName = QStringLiteral("Chidi Obi");
    info.email = QStringLiteral("chidi@shop.test");
    info.phoneNumber = QStringLiteral("+234 (801) 234-5678");
    info.password = QStringLiteral(" Secret#12 ");
    info.passwordConfirmation = QStringLiteral(" Secret#12 ");
    info.businessName = QStringLiteral("Chidi Stores");
    info.businessEmail = QStringLiteral("hello@chidi.test");
    info.businessPhoneNumber = QStringLiteral("08012345678");
    info.businessCategory = QStringLiteral("Retail");
    return info;
}
}  // namespace

}  // namespace tst_auth_repositories

// The macro specialises a Qt template and so has to stand at global scope, after the enum is
// complete. That is why the namespace is closed above and opened again below. The tables need it
// to pass an Outcome through addColumn and QFETCH.
Q_DECLARE_METATYPE(tst_auth_repositories::Outcome)

namespace tst_auth_repositories {

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row, so the two names
// must change together.
class TestAuthRepositories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The password goes out with its surrounding spaces intact. The server refuses it, hence the
    // expected ApiException, but the request is logged all the same and can be examined
    // afterwards.
    void loginSendsTheModelInOrderWithoutToken() {
        TestEnv env(true);
        LoginModel model{DemoState::kAdminEmail, QStringLiteral("  Ovra@2026 "), true};
        QVERIFY_THROWS_EXCEPTION(ApiException, awaitTask(LoginRepository().login(model)));
        const auto log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].path, QStringLiteral("/api/login"));
        // Compared as raw bytes, because a parsed QJsonObject sorts its keys and would hide a
        // change in their order.
        QCOMPARE(log[0].body,
                 QByteArray(
                     R"({"email":"admin@ovra.test","password":"  Ovra@2026 ","rememberMe":true})"));
        QCOMPARE(log[0].headers.value(QStringLiteral("content-type")),
                 QStringLiteral("application/json"));
        QCOMPARE(log[0].headers.value(QStringLiteral("accept")),
                 QStringLiteral("application/json"));
        // Nobody is signed in here, and the login request must not carry an authorization header.
        QVERIFY(!log[0].headers.contains(QStringLiteral("authorization")));
    }

    void loginOfADemoUserGivesTokenAndUser() {
        TestEnv env(true);
        const LoginResponse response = awaitTask(LoginRepository().login(
            {DemoState::kCashierEmail, QStringLiteral("Ovra@2026"), false}));
        QVERIFY(!response.token.isEmpty());
        QCOMPARE(response.user.value(QStringLiteral("email")).toString(), DemoState::kCashierEmail);
        QCOMPARE(response.user.value(QStringLiteral("role_name")).toString(),
                 QStringLiteral("Cashier"));
    }

    // The message and emailErrors columns are compared only for Refused rows; Success and
    // Unreadable rows leave them empty. Login reports a 200 body it cannot read as Unreadable, not
    // as Unread, which is kept for the writes.
    void loginAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("emailErrors");

        // The token t-1 and the user id 7 are written out again in loginAnswers, so another
        // Success row would have to use the same two values.
        QTest::newRow("200 with token")
            << 200 << QByteArray(R"({"data":{"token":"t-1","user":{"id":7}}})") << Outcome::Success
            << QString() << QStringList();
        // Only 200 counts as a login. A 201 is refused even though it is in the success range, and
        // its message becomes the refusal's text.
        QTest::newRow("201 is refused")
            << 201 << QByteArray(R"({"message":"Created?"})") << Outcome::Refused
            << QStringLiteral("Created?") << QStringList();
        // The body can overrule the status code: a 200 whose status field is "error" is a refusal
        // with the server's message.
        QTest::newRow("200 status error")
            << 200 << QByteArray(R"({"status":"error","message":"Account locked"})")
            << Outcome::Refused << QStringLiteral("Account locked") << QStringList();
        QTest::newRow("200 status error, no message")
            << 200 << QByteArray(R"({"status":"error"})") << Outcome::Refused
            << QStringLiteral("Login failed") << QStringList();
        // A field's own message is preferred to the general one, so the user reads what is wrong
        // with the email and not "The given data was invalid."
        QTest::newRow("422 field message wins")
            << 422
            << QByteArray(
                   R"({"message":"The given data was invalid.","errors":{"email":["The selected email is invalid."]}})")
            << Outcome::Refused << QStringLiteral("The selected email is invalid.")
            << QStringList{QStringLiteral("The selected email is invalid.")};
        // The first field is taken in the order of the raw body. Here password precedes email, so
        // "Too short." is expected; reading the fields from a sorted QJsonObject would put email
        // first and give "Invalid." instead. The email errors are still reported under their own
        // key.
        QTest::newRow("422 first field as the server sent them")
            << 422
            << QByteArray(
                   R"({"message":"The given data was invalid.","errors":{"password":["Too short."],"email":["Invalid."]}})")
            << Outcome::Refused << QStringLiteral("Too short.")
            << QStringList{QStringLiteral("Invalid.")};
        QTest::newRow("400 error key")
            << 400 << QByteArray(R"({"error":"Bad credentials"})") << Outcome::Refused
            << QStringLiteral("Bad credentials") << QStringList();
        QTest::newRow("200 status error, empty message")
            << 200 << QByteArray(R"({"status":"error","message":""})") << Outcome::Refused
            << QStringLiteral("Login failed") << QStringList();
        // With an error status an unreadable body is still a refusal, with the generic sentence.
        // The same kind of body under a 200 is Unreadable, as the last row shows.
        QTest::newRow("401 not JSON") << 401 << QByteArray("<html>nope</html>") << Outcome::Refused
                                      << QStringLiteral("Login failed") << QStringList();
        // A 200 without a token would store a session that is none.
        QTest::newRow("200 without data")
            << 200 << QByteArray(R"({"status":"success"})") << Outcome::Refused
            << QStringLiteral("Login failed") << QStringList();
        // Two spaces count as no token, so the test for an empty token has to look past
        // whitespace.
        QTest::newRow("200 blank token")
            << 200 << QByteArray(R"({"data":{"token":"  ","user":{}}})") << Outcome::Refused
            << QStringLiteral("Login failed") << QStringList();
        // Data that is missing gives a refusal, but data of the wrong type means the answer does
        // not have the agreed shape, and that is Unreadable.
        QTest::newRow("200 data not an object")
            << 200 << QByteArray(R"({"data":"x"})") << Outcome::Unreadable << QString()
            << QStringList();
        QTest::newRow("200 user not an object")
            << 200 << QByteArray(R"({"data":{"token":"t","user":[1]}})") << Outcome::Unreadable
            << QString() << QStringList();
        QTest::newRow("200 not JSON")
            << 200 << QByteArray("<html/>") << Outcome::Unreadable << QString() << QStringList();
    }

    // One call sorted three ways. The ApiException handler stands before the AppError one so that
    // a refusal is recognised first; whatever reaches the second handler counts as Unreadable.
    // Each branch compares the row's outcome before the details, so a row that ends in the wrong
    // branch fails there.
    void loginAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(QStringList, emailErrors);
        TestEnv env(true);
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/login"),
                               answer(status, body));
        try {
            const LoginResponse response = awaitTask(
                LoginRepository().login({QStringLiteral("a@b.co"), QStringLiteral("x"), false}));
            QCOMPARE(outcome, Outcome::Success);
            QCOMPARE(response.token, QStringLiteral("t-1"));
            QCOMPARE(response.user.value(QStringLiteral("id")).toInt(), 7);
        } catch (const ApiException& e) {
            QCOMPARE(outcome, Outcome::Refused);
            QCOMPARE(e.message(), message);
            QCOMPARE(e.fieldErrors().value(QStringLiteral("email")), emailErrors);
        } catch (const AppError&) {
            QCOMPARE(outcome, Outcome::Unreadable);
        }
    }

    // With TestEnv built with false the call has to end in NetworkFailure of kind NoConnection.
    // The QFAIL after the call catches the case where it returns normally.
    void loginWithoutConnectionIsANetworkFailure() {
        TestEnv env(false);
        try {
            awaitTask(
                LoginRepository().login({QStringLiteral("a@b.co"), QStringLiteral("x"), false}));
            QFAIL("no failure");
        } catch (const NetworkFailure& e) {
            QCOMPARE(e.kind(), HttpClient::Transport::NoConnection);
        }
    }

    // The text column is the returned sentence for Success and the exception's message for Refused
    // and Unreadable. Unread rows leave it empty, since resetAnswers checks only a prefix for
    // them. The three operations differ in strictness: send goes by the status alone, while verify
    // and reset also need a JSON object in the body.
    void resetAnswers_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("text");

        QTest::newRow("send 201 without message")
            << "send" << 201 << QByteArray("{}") << Outcome::Success
            << QStringLiteral("Reset code sent to email");
        // The send succeeds on its status even when the body is not JSON, and falls back to its
        // own sentence. The same kind of body makes verify and reset end as Unread.
        QTest::newRow("send 200 unreadable body")
            << "send" << 200 << QByteArray("sent!") << Outcome::Success
            << QStringLiteral("Reset code sent to email");
        QTest::newRow("send 200 message")
            << "send" << 200 << QByteArray(R"({"message":"Check your inbox"})") << Outcome::Success
            << QStringLiteral("Check your inbox");
        // Only the send's fallback sentence names the status; the ones for verify and reset carry
        // no number.
        QTest::newRow("send 500 html")
            << "send" << 500 << QByteArray("<html>oops</html>") << Outcome::Refused
            << QStringLiteral("Failed to send reset email (HTTP 500)");
        QTest::newRow("send 404 message")
            << "send" << 404 << QByteArray(R"({"message":"No such user"})") << Outcome::Refused
            << QStringLiteral("No such user");
        // Unlike login, these calls take 201 as success too.
        QTest::newRow("verify 201") << "verify" << 201 << QByteArray(R"({"message":"Looks right"})")
                                    << Outcome::Success << QStringLiteral("Looks right");
        QTest::newRow("verify 200 without message")
            << "verify" << 200 << QByteArray("{}") << Outcome::Success
            << QStringLiteral("Code verified");
        QTest::newRow("verify 422 without message")
            << "verify" << 422 << QByteArray("{}") << Outcome::Refused
            << QStringLiteral("Invalid verification code");
        QTest::newRow("send 200 empty message")
            << "send" << 200 << QByteArray(R"({"message":""})") << Outcome::Success
            << QStringLiteral("Reset code sent to email");
        // A message of nothing but spaces is treated like a missing one, so the user never sees an
        // empty error.
        QTest::newRow("verify 422 blank message")
            << "verify" << 422 << QByteArray(R"({"message":"  "})") << Outcome::Refused
            << QStringLiteral("Invalid verification code");
        QTest::newRow("reset 400 empty message")
            << "reset" << 400 << QByteArray(R"({"message":""})") << Outcome::Refused
            << QStringLiteral("Failed to reset password");
        QTest::newRow("verify 200 not JSON")
            << "verify" << 200 << QByteArray("<html/>") << Outcome::Unread << QString();
        // The body is a JSON object here, yet a message that is a number still makes the answer
        // unread: the type of the field matters, not just the syntax.
        QTest::newRow("verify 200 message not text")
            << "verify" << 200 << QByteArray(R"({"message":5})") << Outcome::Unread << QString();
        QTest::newRow("reset 200 not JSON")
            << "reset" << 200 << QByteArray("<html>portal</html>") << Outcome::Unread << QString();
        QTest::newRow("reset 201 a list")
            << "reset" << 201 << QByteArray("[1]") << Outcome::Unread << QString();
        // The strict calls: an error status with a body that is not JSON is a failed exchange,
        // not a refusal that carries its status (which would read as a server error).
        QTest::newRow("reset 500 not JSON")
            << "reset" << 500 << QByteArray("<html>oops</html>") << Outcome::Unreadable
            << QStringLiteral("Network error: the answer is not a JSON object");
        QTest::newRow("verify 500 not JSON")
            << "verify" << 500 << QByteArray("<html><body>Server Error</body></html>")
            << Outcome::Unreadable
            << QStringLiteral("Network error: the answer is not a JSON object");
        // The list is valid JSON but not an object, so it fails in the same way and with the same
        // sentence as an HTML page. Its text "no" is not shown.
        QTest::newRow("verify 422 a list")
            << "verify" << 422 << QByteArray("[\"no\"]") << Outcome::Unreadable
            << QStringLiteral("Network error: the answer is not a JSON object");
        // The lenient send: the status alone decides, and names itself.
        QTest::newRow("send 404 html")
            << "send" << 404 << QByteArray("<html>gone</html>") << Outcome::Refused
            << QStringLiteral("Failed to send reset email (HTTP 404)");
        QTest::newRow("reset 201") << "reset" << 201 << QByteArray("{}") << Outcome::Success
                                   << QStringLiteral("Password reset successful");
        QTest::newRow("reset 400 without message")
            << "reset" << 400 << QByteArray("{}") << Outcome::Refused
            << QStringLiteral("Failed to reset password");
    }

    // Runs the row's operation and sorts the result by exception type. UnreadWriteAnswer is caught
    // before the general AppError, because it has an outcome of its own; the remaining errors are
    // split into Unreadable and Refused by the source that ApiFailure finds.
    void resetAnswers() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        QFETCH(QString, text);
        TestEnv env(true);
        // One pattern covers the three routes, so the same canned answer serves whichever
        // operation the row names.
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/.*"),
                               answer(status, body));
        const ForgotPasswordRepository repo;
        // Anything other than "send" or "verify" runs resetPassword, so a row has to spell the
        // first two exactly.
        auto run = [&]() -> QString {
            if (operation == QLatin1String("send"))
                return awaitTask(repo.sendResetEmail(QStringLiteral("a@b.co")));
            if (operation == QLatin1String("verify"))
                return awaitTask(
                    repo.verifyResetCode(QStringLiteral("123456"), QStringLiteral("a@b.co")));
            return awaitTask(repo.resetPassword(QStringLiteral("123456"), QStringLiteral("a@b.co"),
                                                QStringLiteral("Aa1!aaaa"),
                                                QStringLiteral("Aa1!aaaa")));
        };
        try {
            const QString message = run();
            QCOMPARE(outcome, Outcome::Success);
            QCOMPARE(message, text);
        } catch (const UnreadWriteAnswer& e) {
            QCOMPARE(outcome, Outcome::Unread);
            QVERIFY(e.message().startsWith(QLatin1String("Network error: ")));
        } catch (const AppError& e) {
            // A body that could not be read is told apart from a refusal, which may carry its
            // status (only the send's own sentence does).
            const bool unreadable = ApiFailure::of(e).source == ApiFailure::Source::Unreadable;
            QCOMPARE(unreadable ? Outcome::Unreadable : Outcome::Refused, outcome);
            QCOMPARE(e.message(), text);
            // The status is checked only where the exception carries one. For a ServerFailure it
            // must be the row's own, for example 404 in the row with the HTML page; other errors
            // skip this check.
            if (const auto* server = dynamic_cast<const ServerFailure*>(&e))
                QCOMPARE(server->status(), status);
        }
    }

    // Without an answer the failure says what failed, after "Network error: ", never the
    // system's own reason.
    void resetWithoutConnection() {
        TestEnv env(false);
        try {
            awaitTask(ForgotPasswordRepository().sendResetEmail(QStringLiteral("a@b.co")));
            QFAIL("no failure");
        } catch (const NetworkFailure& e) {
            QCOMPARE(e.kind(), HttpClient::Transport::NoConnection);
            QCOMPARE(e.message(), QStringLiteral("Network error: no internet connection"));
        }
    }

    void resetBodiesTrimCodesButNotPasswords() {
        TestEnv env(true);
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/.*"),
                               answer(200, "{}"));
        const ForgotPasswordRepository repo;
        awaitTask(repo.sendResetEmail(QStringLiteral(" a@b.co ")));
        awaitTask(repo.verifyResetCode(QStringLiteral(" 123456 "), QStringLiteral(" a@b.co ")));
        awaitTask(repo.resetPassword(QStringLiteral(" 123456 "), QStringLiteral(" a@b.co "),
                                     QStringLiteral(" Aa1!aaaa "), QStringLiteral(" Aa1!aaaa ")));
        const auto log = env.server()->requests();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].path, QStringLiteral("/api/forgot-password"));
        QCOMPARE(log[0].body, QByteArray(R"({"email":"a@b.co"})"));
        QCOMPARE(log[1].path, QStringLiteral("/api/verify-reset-code"));
        // The email comes before the code in the body, although verifyResetCode takes the code
        // first. Two swapped arguments would show up here.
        QCOMPARE(log[1].body, QByteArray(R"({"email":"a@b.co","code":"123456"})"));
        QCOMPARE(log[2].path, QStringLiteral("/api/reset-password"));
        QCOMPARE(
            log[2].body,
            QByteArray(
                R"({"email":"a@b.co","code":"123456","password":" Aa1!aaaa ","password_confirmation":" Aa1!aaaa "})"));
        for (const auto& request : log)
            QVERIFY(!request.headers.contains(QStringLiteral("authorization")));
    }

    // Walks the whole reset against the demo server's own logic, with no route overridden. The
    // order matters: sending creates the code, verifying leaves it usable, and resetting uses it
    // up.
    void localServerResetRoad() {
        TestEnv env(true);
        const ForgotPasswordRepository repo;
        const QString email = DemoState::kAdminEmail;
        awaitTask(repo.sendResetEmail(email));
        // The test reads the code from the server's state, where it is stored under the email, in
        // place of the message a user would receive.
        const QString code =
            env.server()->withState([&](DemoState& s) { return s.auth.resetCodes.value(email); });
        QCOMPARE(code.size(), 6);
        // Picks a guess that is sure to differ from the real code: "000000" normally, "111111" if
        // the code happens to be "000000".
        const QString wrong =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        // The wrong guess must not use up the real code, which the next call verifies
        // successfully.
        QVERIFY_THROWS_EXCEPTION(AppError, awaitTask(repo.verifyResetCode(wrong, email)));
        awaitTask(repo.verifyResetCode(code, email));
        awaitTask(repo.resetPassword(code, email, QStringLiteral("N3w!pass"),
                                     QStringLiteral("N3w!pass")));
        // The code is spent, and only the new password signs in.
        QVERIFY_THROWS_EXCEPTION(AppError, awaitTask(repo.verifyResetCode(code, email)));
        QVERIFY_THROWS_EXCEPTION(
            ApiException,
            awaitTask(LoginRepository().login({email, QStringLiteral("Ovra@2026"), false})));
        QVERIFY(!awaitTask(LoginRepository().login({email, QStringLiteral("N3w!pass"), false}))
                     .token.isEmpty());
    }

    // Pins the whole request: one POST, no token, nine keys in a fixed order, and the password and
    // phone number exactly as typed. It then looks into the server's state to see that the account
    // exists.
    void signupSendsNineKeysInOrder() {
        TestEnv env(true);
        const SignupInfo info = sampleSignup();
        awaitTask(SignupRepository().createSignup(info));
        const auto log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].path, QStringLiteral("/api/register"));
        QVERIFY(!log[0].headers.contains(QStringLiteral("authorization")));
        // The adjacent raw strings join into one literal with no whitespace between them, so the
        // result is the compact JSON that is expected on the wire.
        const QByteArray expected =
            R"({"fullName":"Chidi Obi","email":"chidi@shop.test","phoneNumber":"+234 (801) 234-5678",)"
            R"("password":" Secret#12 ","password_confirmation":" Secret#12 ","businessName":"Chidi Stores",)"
            R"("businessEmail":"hello@chidi.test","businessPhoneNumber":"08012345678","businessCategory":"Retail"})";
        QCOMPARE(log[0].body, expected);
        // The local server made the business and its first user.
        const bool made = env.server()->withState([](DemoState& s) {
            // The pointer refers to data in the server's state, so it is used only inside the
            // callback and only a bool leaves it. It is tested for null first, as the user may not
            // be there. A company id other than the demo one shows that signup opened a new
            // business.
            DemoUser* u = s.userByEmail(QStringLiteral("chidi@shop.test"));
            return u && u->password == QLatin1String(" Secret#12 ") &&
                   u->companyId() != DemoState::kDemoCompanyId;
        });
        QVERIFY(made);
    }

    // A success status says the account was made only with the record read from its body: any
    // other body leaves it unknown.
    void signupSuccessBodies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("201 the record")
            << 201 << QByteArray(R"({"fullName":"Chidi Obi","email":"chidi@shop.test"})") << true;
        // An object with none of the record's keys still counts as read; its missing fields simply
        // come back empty.
        QTest::newRow("200 the server's own shape")
            << 200 << QByteArray(R"({"status":"success","data":{}})") << true;
        QTest::newRow("200 not JSON") << 200 << QByteArray("OK") << false;
        QTest::newRow("200 a page")
            << 200 << QByteArray("<html><body>Sign in</body></html>") << false;
        QTest::newRow("201 list") << 201 << QByteArray("[1,2]") << false;
        // A key of the wrong type makes the whole record unread, even though the body is valid
        // JSON.
        QTest::newRow("201 key not text") << 201 << QByteArray(R"({"fullName":5})") << false;
    }

    // The returned email must be the one in the answer, not the one that was sent. In the row
    // whose body has no email, the lookup yields an empty string, so echoing the sample's address
    // back would fail.
    void signupSuccessBodies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        TestEnv env(true);
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                               answer(status, body));
        try {
            const SignupInfo answered = awaitTask(SignupRepository().createSignup(sampleSignup()));
            QVERIFY(read);
            QCOMPARE(
                answered.email,
                QJsonDocument::fromJson(body).object().value(QStringLiteral("email")).toString());
        } catch (const UnreadWriteAnswer&) {
            QVERIFY(!read);
        }
    }

    // Signup reads refusals by its own rules: any named field replaces the server's message with a
    // fixed sentence, a list of texts is joined line by line, and what remains blank becomes
    // "Signup failed".
    void signupRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fieldErrors");  // JSON of the expected map

        QTest::newRow("errors name a field")
            << 422 << QByteArray(R"({"message":"Bad","errors":{"email":["taken","invalid"]}})")
            << QStringLiteral("Please correct the highlighted fields.")
            << R"({"email":["taken","invalid"]})";
        // A field with an empty list still counts as named, so the fixed sentence is used and the
        // key is kept with no texts.
        QTest::newRow("field with empty list")
            << 422 << QByteArray(R"({"errors":{"email":[]}})")
            << QStringLiteral("Please correct the highlighted fields.") << R"({"email":[]})";
        // A single text is wrapped in a list, and a field whose value is null is dropped. From
        // phone and x only phone remains, as ["bad"].
        QTest::newRow("single value and null")
            << 422 << QByteArray(R"({"message":null,"errors":{"phone":"bad","x":null}})")
            << QStringLiteral("Please correct the highlighted fields.") << R"({"phone":["bad"]})";
        QTest::newRow("500 with message") << 500 << QByteArray(R"({"message":"Database down"})")
                                          << QStringLiteral("Database down") << "{}";
        QTest::newRow("not JSON") << 400 << QByteArray("<html/>") << QStringLiteral("Signup failed")
                                  << "{}";
        QTest::newRow("list of texts") << 400 << QByteArray(R"(["first","second"])")
                                       << QStringLiteral("first\nsecond") << "{}";
        QTest::newRow("empty list")
            << 400 << QByteArray("[]") << QStringLiteral("Signup failed") << "{}";
        // A blank server message says nothing: the generic sentence stands instead.
        QTest::newRow("empty message")
            << 400 << QByteArray(R"({"message":""})") << QStringLiteral("Signup failed") << "{}";
        // The raw string hands the backslash and n to the JSON parser, which turns them into a
        // line break. A message of spaces and line breaks alone is blank as well.
        QTest::newRow("blank message") << 500 << QByteArray(R"({"message":" \n "})")
                                       << QStringLiteral("Signup failed") << "{}";
        QTest::newRow("list of null")
            << 400 << QByteArray("[null]") << QStringLiteral("Signup failed") << "{}";
        // Blank entries are dropped before joining, so "Phone taken" stands alone with no empty
        // lines around it.
        QTest::newRow("blank texts in a list") << 400 << QByteArray(R"(["", "Phone taken", " "])")
                                               << QStringLiteral("Phone taken") << "{}";
    }

    // The expected field errors are written as JSON in the table and turned into a map here, so
    // that a row can hold any number of fields.
    void signupRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, fieldErrors);
        TestEnv env(true);
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                               answer(status, body));
        try {
            awaitTask(SignupRepository().createSignup(sampleSignup()));
            QFAIL("no failure");
        } catch (const ApiException& e) {
            QCOMPARE(e.message(), message);
            QVariantMap expected =
                QJsonDocument::fromJson(fieldErrors.toUtf8()).object().toVariantMap();
            // The sizes are compared first because the loop visits expected keys only. It would
            // miss an extra field, and it could not tell an absent field from one with an empty
            // list, since both look up as an empty list.
            QCOMPARE(e.fieldErrors().size(), expected.size());
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QCOMPARE(e.fieldErrors().value(it.key()), it.value().toStringList());
        }
    }

    // Uses the demo server's own check, with no override: the admin's address already belongs to a
    // user, and the refusal must arrive under the email field.
    void signupOfATakenEmailIsRefusedByTheLocalServer() {
        TestEnv env(true);
        SignupInfo info = sampleSignup();
        info.email = DemoState::kAdminEmail;
        try {
            awaitTask(SignupRepository().createSignup(info));
            QFAIL("no failure");
        } catch (const ApiException& e) {
            QCOMPARE(e.fieldErrors().value(QStringLiteral("email")),
                     QStringList{QStringLiteral("The email has already been taken.")});
        }
    }
};

}  // namespace tst_auth_repositories

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file:
// moc puts the class's meta-object code there, and without it the test would not link.
OVRA_TEST_MAIN(tst_auth_repositories::TestAuthRepositories)
#include "tst_auth_repositories.moc"

/*
 * Drives LoginController through sign-in, the new-password rules, the wording of errors and the
 * reset of a forgotten password. A test that needs a page creates a TestEnv, opens a route through
 * openRoute, types into the controller's text fields, awaits the returned task and then compares
 * the notice, the field errors, the route stack and the requests the local server logged. Faults
 * are set on the server before the action that should meet them. The wording helpers are called
 * directly, without a page. Navigator, Snackbar and KeyValueStore are reached as process-wide
 * state, so the order of set-up, action and check matters within a test.
 */
#include "controllers/auth/login_controller.h"
#include "dev_server.h"
#include "platform/key_value_store.h"
#include "platform/secret_protector.h"
#include "platform/widgets/snackbar.h"
#include "repo/network_failure.h"
#include "repo/server_failure.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/routed_failure.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "utils/api_exception.h"
#include "views/forgot_password/widget/create_password_form.h"
#include "views/forgot_password/widget/forgot_password_form.h"
#include "views/forgot_password/widget/verify_reset_code_form.h"
#include "views/login/auth_test_pages.h"
#include "views/login/widget/login_form.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

namespace tst_login_controller {

namespace {
using ServerAnswers::raw;

// Arguments the navigator holds now, as a map. An invalid or non-map QVariant turns into an empty
// map, so looking up a key after a wrong navigation fails a comparison instead of crashing.
QVariantMap arguments() {
    return Navigator::instance().arguments().toMap();
}

// Counts the logged requests whose path is exactly the given one. The HTTP method is not looked
// at, and nothing resets the log here, so a test that acts twice has to compare the counts before
// and after.
int requestsTo(TestEnv& env, const QString& path) {
    int n = 0;
    for (const auto& r : env.server()->requests()) n += r.path == path ? 1 : 0;
    return n;
}
}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without that ending runs once per row. QFETCH finds a column by its name
// and type, so renaming or retyping a column means changing both slots.
class TestLoginController : public QObject {
    Q_OBJECT

    LoginController* openRoute(TestEnv& env, const QString& route, const QVariantMap& args = {}) {
        // Opens the app, makes the route the only one on the stack and returns the controller of
        // the form then shown. The controller belongs to that form's page, so the pointer must not
        // be used once the page has left the stack. The result is null when none of the four forms
        // is shown, which is why several tests check it before use.
        AuthTest::openApp(env);
        // Empty args go in as an invalid QVariant rather than as an empty map, so the page is
        // opened as one without arguments.
        Navigator::instance().offAllNamed(route, args.isEmpty() ? QVariant() : QVariant(args));
        // Pending events are handled before the form is looked up, so that work the navigation has
        // queued can run first.
        QCoreApplication::processEvents();
        if (auto* f = AuthTest::shown<LoginForm>()) return f->controller();
        if (auto* f = AuthTest::shown<ForgotPasswordForm>()) return f->controller();
        if (auto* f = AuthTest::shown<VerifyResetCodeForm>()) return f->controller();
        if (auto* f = AuthTest::shown<CreatePasswordForm>()) return f->controller();
        return nullptr;
    }

private Q_SLOTS:
    // ----- sign-in -----

    void signInValidation_data() {
        // The two error columns are compared only in rows where nothing is sent. In rows with a
        // body they are left empty and are not looked at.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QByteArray>("sent");  // empty: nothing sent

        QTest::newRow("both empty") << ""
                                    << "" << false << "Email is required"
                                    << "Password is required" << QByteArray();
        // Three blanks count as no e-mail, while the password is accepted, so just one field gets
        // an error although the notice is the same as when both are empty.
        QTest::newRow("blank e-mail") << "   "
                                      << "Ovra@2026" << false << "Email is required"
                                      << "" << QByteArray();
        QTest::newRow("blank password counts, sent as typed")
            << " admin@ovra.test "
            << "   " << false << ""
            << ""
            << QByteArray(R"({"email":"admin@ovra.test","password":"   ","rememberMe":false})");
        QTest::newRow("remember me ticked")
            << "admin@ovra.test"
            << " x " << true << ""
            << ""
            << QByteArray(R"({"email":"admin@ovra.test","password":" x ","rememberMe":true})");
    }

    // Presses sign-in once with the row's input and then either expects errors and a notice, or
    // exactly one request. An empty sent column selects the first branch.
    void signInValidation() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, remember);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QByteArray, sent);
        TestEnv env(true);
        LoginController* c = openRoute(env, QStringLiteral("/"));
        QVERIFY(c);
        c->emailController()->setText(email);
        c->passwordController()->setText(password);
        c->toggleRememberMe(remember);
        awaitTask(c->login());
        // The whole log is taken, not just the sign-in path. The checks below therefore also
        // require that opening the page sends no request of its own.
        const auto log = env.server()->requests();
        if (sent.isEmpty()) {
            QCOMPARE(c->emailError(), emailError);
            QCOMPARE(c->passwordError(), passwordError);
            QVERIFY(log.isEmpty());
            QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Hold on"));
            QCOMPARE(Snackbar::latestMessage(),
                     QStringLiteral("Please enter your email and password to continue."));
        } else {
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].body, sent);
        }
    }

    // Follows the e-mail error through three stages. Typing "a" and clearing it leaves the field
    // empty but shows no error, because sign-in has not been pressed. The press sets both errors.
    // Typing "x" then removes the e-mail error alone, and the password error has to stay.
    void fieldErrorsFollowTypingOnlyAfterFirstPress() {
        TestEnv env(true);
        LoginController* c = openRoute(env, QStringLiteral("/"));
        c->emailController()->setText(QStringLiteral("a"));
        c->emailController()->clear();
        QVERIFY(c->emailError().isEmpty());
        QVERIFY(!c->loginAttempted());
        awaitTask(c->login());
        QCOMPARE(c->emailError(), QStringLiteral("Email is required"));
        c->emailController()->setText(QStringLiteral("x"));
        QVERIFY(c->emailError().isEmpty());
        QCOMPARE(c->passwordError(), QStringLiteral("Password is required"));
    }

    // The list holds the expected rules in the order length, upper, lower, digit, special.
    // passwordRules builds its own list in the same order, so the two must be changed together.
    void passwordRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("rules");  // length, upper, lower, digit, special
        QTest::newRow("empty") << "" << QList<bool>{false, false, false, false, false};
        // One character short of the limit: "Abcde1!" has seven and meets the other four rules, so
        // only the length can fail.
        QTest::newRow("seven") << "Abcde1!" << QList<bool>{false, true, true, true, true};
        QTest::newRow("eight letters") << "abcdEFGH" << QList<bool>{true, true, true, false, false};
        // Blanks count towards the length and meet no other rule.
        QTest::newRow("eight blanks")
            << "        " << QList<bool>{true, false, false, false, false};
        QTest::newRow("all five") << "Abcdefg1!" << QList<bool>{true, true, true, true, true};
        QTest::newRow("quote special") << "\"" << QList<bool>{false, false, false, false, true};
        QTest::newRow("backslash special") << "\\" << QList<bool>{false, false, false, false, true};
        QTest::newRow("blank not special")
            << "Abcdefg1 " << QList<bool>{true, true, true, true, false};
        // The text has eight characters, so the length holds. Neither the accented capital nor the
        // accented small letters count as a letter of either case, which leaves the digit and the
        // exclamation mark.
        QTest::newRow("accent not upper")
            << QString::fromUtf8("Éé1!éééé") << QList<bool>{true, false, false, true, true};
        // The escape takes exactly four hex digits, so the "aaaa" after it is four plain letters
        // and the text has eight characters. The digit in it is a Unicode digit but not one of 0
        // to 9, and the number rule must not accept it.
        QTest::newRow("arabic-indic digit")
            << QString::fromUtf8("Aa!\u0663aaaa") << QList<bool>{true, true, true, false, true};
    }

    // Uses a controller without a page, so onInit has to be called by hand before text is set.
    void passwordRules() {
        QFETCH(QString, text);
        QFETCH(QList<bool>, rules);
        TestEnv env(false);
        LoginController c;
        c.onInit();
        // Seeding the field first makes every row a real change of text. Without it the "empty"
        // row would set an empty text on an empty field, and the rules would never have been
        // worked out from typed input.
        c.newPasswordController()->setText(QStringLiteral("seed"));
        c.newPasswordController()->setText(text);
        const QList<bool> got{c.hasMinLength(), c.hasUppercase(), c.hasLowercase(), c.hasNumber(),
                              c.hasSpecialChar()};
        QCOMPARE(got, rules);
        // Submitting is allowed exactly when no rule is false, which in this table holds for "all
        // five" alone.
        QCOMPARE(c.canSubmitPassword(), !rules.contains(false));
    }

    void cleanMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString dflt = QStringLiteral("Something went wrong. Please try again.");
        // Shows three steps at once: the outer blanks go, the "exception:" prefix goes even in
        // lower case, and the run of blanks and the line break between the words become one blank.
        QTest::newRow("prefix and spaces") << "  exception:   Bad   \n thing "
                                           << "Bad thing";
        // With the link taken out nothing is left to show, so the general sentence stands in, just
        // as it does for blank text.
        QTest::newRow("only a link") << "https://example.test/x?y=1" << dflt;
        // Removing the link leaves a blank on either side of it, and these must shrink to one.
        QTest::newRow("link inside") << "See http://a.test/b for help"
                                     << "See for help";
        QTest::newRow("empty") << "   " << dflt;
        // Long text is cut to 160 characters and then marked, so 200 letters give 160 letters and
        // three dots, 163 characters in all.
        QTest::newRow("200 characters")
            << QString(200, QLatin1Char('a')) << QString(160, QLatin1Char('a')) + "...";
        // The first 160 of these 200 characters are 159 letters and one full stop. The result must
        // end in that single stop, with no three dots added behind it.
        QTest::newRow("cut at a full stop")
            << QString(159, QLatin1Char('a')) + QString(41, QLatin1Char('.'))
            << QString(159, QLatin1Char('a')) + ".";
    }

    void cleanMessage() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(LoginController::_cleanMessage(text), shown);
    }

    void friendlyError_data() {
        // 0 ApiException, 1 AppError, 2 no connection, 3 time-out, 4 a refusal with status 500
        QTest::addColumn<int>("kind");
        // The text is what the failure carries, and the sentence is what the user should read.
        // Together with the kind they show which part decides: "Operation timed out" gives the
        // time-out sentence as a time-out failure, but a similar text in a plain AppError gives
        // the general one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        const QString noNet =
            QStringLiteral("No internet connection. Please check your data/Wi-Fi and try again.");
        const QString slow =
            QStringLiteral("The server is taking too long. Please try again in a moment.");
        const QString server = QStringLiteral("Server error. Please try again later.");
        const QString dflt = QStringLiteral("Something went wrong. Please try again.");
        QTest::newRow("api message") << 0 << "Exception: Nope"
                                     << "Nope";
        QTest::newRow("api blank message") << 0 << "  " << dflt;
        // The JSON object is found inside the surrounding words, and its message replaces them,
        // prefix and status included.
        QTest::newRow("json inside text")
            << 1 << R"(Exception: HTTP 422 {"message":"Code expired"})"
            << "Code expired";
        // A null message does not count as one, so the "error" key is used next.
        QTest::newRow("json error key") << 1 << R"(x {"message":null,"error":"Denied"} y)"
                                        << "Denied";
        QTest::newRow("json errors map") << 1 << R"({"errors":{"code":["Wrong code"]}})"
                                         << "Wrong code";
        // The first field as written in the text wins. QJsonObject keeps its keys sorted, so
        // simply walking the parsed object would reach "email" first and give "Taken" instead of
        // "Too short".
        QTest::newRow("json errors, first written")
            << 1 << R"({"errors":{"password":["Too short"],"email":["Taken"]}})"
            << "Too short";
        QTest::newRow("json blank message") << 1 << R"({"message":"  "})" << dflt;
        // The closing brace stands before the opening one, so there is no object between them to
        // cut out. The text must be handled as having no JSON, and the kind of the failure then
        // picks the sentence.
        QTest::newRow("braces reversed") << 2 << "} socketexception {" << noNet;
        QTest::newRow("failed host lookup") << 2 << "Failed host lookup: api" << noNet;
        QTest::newRow("refused") << 2 << "Network error: Connection refused" << noNet;
        QTest::newRow("timed out") << 3 << "Operation timed out" << slow;
        QTest::newRow("status 500") << 4 << "Failed to send reset email (HTTP 500)" << server;
        // Only the kind of a failure says what went wrong, never its words.
        QTest::newRow("words alone") << 1 << "Operation timed out (HTTP 500)" << dflt;
        QTest::newRow("nothing known")
            << 1 << "Network error: the answer is not a JSON object" << dflt;
        QTest::newRow("no connection kind") << 2 << "Host api.example not found" << noNet;
        QTest::newRow("time-out kind") << 3 << "Socket operation failed" << slow;
    }

    // Builds the failure type the row asks for, because the wording depends on the type and not
    // just on the text. Kind 3, the time-out, is handled by the default branch.
    void friendlyError() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        switch (kind) {
            case 0:
                QCOMPARE(LoginController::_friendlyError(ApiException(text)), sentence);
                break;
            case 1:
                QCOMPARE(LoginController::_friendlyError(AppError(text)), sentence);
                break;
            case 2:
                QCOMPARE(LoginController::_friendlyError(
                             NetworkFailure(HttpClient::Transport::NoConnection, text)),
                         sentence);
                break;
            case 4:
                QCOMPARE(LoginController::_friendlyError(ServerFailure(500, text)), sentence);
                break;
            default:
                QCOMPARE(LoginController::_friendlyError(
                             NetworkFailure(HttpClient::Transport::Timeout, text)),
                         sentence);
        }
        // An ApiException with field errors only says its first field message.
        QCOMPARE(LoginController::_friendlyError(ApiException(
                     QString(), {{QStringLiteral("code"), {QStringLiteral("Too short")}}})),
                 QStringLiteral("Too short"));
    }

    // The rows pair an account with the route it should land on: the cashier goes to the point of
    // sale, while admin and manager share the dashboard.
    void signInLandsOnTheRoleHome_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("home");
        QTest::newRow("cashier") << DemoState::kCashierEmail << "/pos";
        QTest::newRow("admin") << DemoState::kAdminEmail << "/dashboard";
        QTest::newRow("manager") << "manager@ovra.test"
                                 << "/dashboard";
    }

    void signInLandsOnTheRoleHome() {
        QFETCH(QString, email);
        QFETCH(QString, home);
        TestEnv env(true);
        LoginController* c = openRoute(env, QStringLiteral("/"));
        // A QPointer becomes null when its object is destroyed, so the test can tell that the
        // controller is gone without touching freed memory.
        QPointer<LoginController> alive(c);
        // Signing in clears the whole stack, whatever lies on top.
        Navigator::instance().toNamed(QStringLiteral("/forgot_password"));
        // The controller is still used here although another page lies on top, since pushing a
        // route keeps the page below it alive.
        c->emailController()->setText(email);
        c->passwordController()->setText(QStringLiteral("Ovra@2026"));
        awaitTask(c->login());

        // The stack must hold the home route alone. If "/" or "/forgot_password" were still below
        // it, going back would lead a signed-in user to the sign-in pages.
        QCOMPARE(Navigator::instance().routeStack(), QStringList{home});
        QCOMPARE(arguments().value(QStringLiteral("showSuccess")), QVariant(true));
        QVERIFY2(alive.isNull(), "the sign-in controller ends with its page");
        AuthService& auth = env.auth();
        QVERIFY(auth.isAuthenticated());
        QCOMPARE(auth.userEmail().value_or(QString()), email);

        // The token is kept protected on disk, never in the clear.
        KeyValueStore::instance().flush();
        // The file is read from disk instead of asking the store, which would only show what the
        // store has in memory. This is why the flush has to come first.
        QFile file(env.sessionPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        const QString token = *auth.token();
        QVERIFY(!stored.contains(token.toUtf8()));
        // That the file lacks the clear token would also hold if no token had been saved. So the
        // stored value must in addition be marked as protected and must turn back into the very
        // token of the session.
        const QString sealed =
            QJsonDocument::fromJson(stored).object().value(QStringLiteral("token")).toString();
        QVERIFY(SecretProtector::isProtected(sealed));
        QCOMPARE(SecretProtector::unprotect(sealed).value_or(QString()), token);
    }

    // A session that cannot be remembered (a link stands at the session file's name, or at the
    // token's key file) still signs in for this run; a notice on screen says, in plain words,
    // that the next start will ask again and names the linked file, and nothing is made where
    // the link points.
    void aSessionThatCannotBeSavedIsSaid_data() {
        QTest::addColumn<bool>("keyLinked");  // the key file, else the session file
        QTest::newRow("session file linked") << false;
        QTest::newRow("key file linked") << true;
    }
    // Signs in while one of the two files is replaced by a link, then checks that the session
    // works, that the user is told, and that the link was left as it is.
    void aSessionThatCannotBeSavedIsSaid() {
        QFETCH(bool, keyLinked);
        TestEnv env(true);
        // Nothing creates the "elsewhere" directory or the file in it, so the link points at
        // nothing. Should the target exist at the end, something wrote through the link.
        const QString target = env.dir() + QStringLiteral("/elsewhere/linked");
        const QString keys = env.dir() + QStringLiteral("/keys");
        const QString linkPath =
            keyLinked ? keys + QStringLiteral("/token.key") : env.sessionPath();
        QVERIFY(QDir().mkpath(keys));
        QVERIFY(QFile::link(target, linkPath));
        // The store and the key directory are set again only after the link is in place, and
        // before the page opens, so that both meet the link when they are used during sign-in.
        KeyValueStore::resetInstanceForTests(env.sessionPath());
        SecretProtector::setKeyDirectoryForTests(keys);
        LoginController* c = openRoute(env, QStringLiteral("/"));
        c->emailController()->setText(DemoState::kAdminEmail);
        c->passwordController()->setText(QStringLiteral("Ovra@2026"));
        // Older notices are cleared so that the title and message read below come from this
        // sign-in.
        Snackbar::clearAll();
        awaitTask(c->login());

        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/dashboard")});
        QVERIFY(env.auth().isAuthenticated());
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Signed in for this run only"));
        const QString message = Snackbar::latestMessage();
        QVERIFY2(message.contains(QDir::toNativeSeparators(linkPath)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("sign in again at the next start")),
                 qPrintable(message));
        // The first check fails if saving replaced the link by an ordinary file, the second if
        // saving followed it.
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QVERIFY(!QFileInfo::exists(target));
    }

    // Status 0 means that no answer is set and the local server judges the wrong password itself.
    // The other rows send the status and body as given, whatever was typed.
    void refusedSignIn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");  // empty: the local server answers
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << 0 << QByteArray() << "Invalid email or password.";
        // A 200 that says "success" is still refused when it carries no token, and the general
        // "Login failed" is shown because there is no message either.
        QTest::newRow("200 without token")
            << 200 << QByteArray(R"({"status":"success","data":{"user":{"id":1}}})")
            << "Login failed";
        QTest::newRow("201") << 201 << QByteArray(R"({"message":"Created"})") << "Created";
        // An empty message and a blank one are told apart. An empty one falls back to "Login
        // failed" even though a field error is there, while in the next row a single blank lets
        // the field's own message through.
        QTest::newRow("empty message keeps the general one")
            << 422 << QByteArray(R"({"message":"","errors":{"email":["Unknown e-mail"]}})")
            << "Login failed";
        QTest::newRow("blank message gives the e-mail field's")
            << 422 << QByteArray(R"({"message":" ","errors":{"email":["Unknown e-mail"]}})")
            << "Unknown e-mail";
        QTest::newRow("blank message gives the password field's")
            << 422 << QByteArray(R"({"message":" ","errors":{"password":["Too short"]}})")
            << "Too short";
        QTest::newRow("blank message, no fields")
            << 401 << QByteArray(R"({"message":" "})") << "Something went wrong. Please try again.";
        // Here the errors map exists but its e-mail list is empty. That gives a sentence of its
        // own, different from the previous row, where there is no errors map at all.
        QTest::newRow("no message at all")
            << 401 << QByteArray(R"({"message":" ","errors":{"email":[]}})")
            << QString::fromUtf8("That email/password combo isn\u2019t correct.");
        QTest::newRow("long message")
            << 401 << QByteArray(R"({"message":")" + QByteArray(200, 'b') + R"("})")
            << QString(160, QLatin1Char('b')) + "...";
    }

    // After a refusal the page, the typed password and the signed-out state must all be as before,
    // so the user can correct the entry and try again.
    void refusedSignIn() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        if (status)
            env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/login"),
                                   raw(status, body));
        LoginController* c = openRoute(env, QStringLiteral("/"));
        c->emailController()->setText(DemoState::kAdminEmail);
        c->passwordController()->setText(QStringLiteral("wrong-password"));
        awaitTask(c->login());
        QVERIFY2(AuthTest::snackShows(QStringLiteral("Login failed"), message),
                 qPrintable(AuthTest::snackText()));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/")});
        QVERIFY(!c->isLoggingIn());
        QCOMPARE(c->passwordController()->text(), QStringLiteral("wrong-password"));
        // Nothing of a session was stored.
        QVERIFY(!KeyValueStore::instance().contains(AuthService::kTokenKey));
        QVERIFY(!env.auth().isLoggedIn());
    }

    // Created with false, the environment gives the sign-in no server to reach. The notice then
    // has its own title, "Connection problem", so that a lost connection is not taken for a wrong
    // password.
    void signInWithoutConnection() {
        TestEnv env(false);
        LoginController* c = openRoute(env, QStringLiteral("/"));
        c->emailController()->setText(DemoState::kAdminEmail);
        c->passwordController()->setText(QStringLiteral("Ovra@2026"));
        awaitTask(c->login());
        QVERIFY2(AuthTest::snackShows(
                     QStringLiteral("Connection problem"),
                     QStringLiteral(
                         "No internet connection. Please check your data/Wi-Fi and try again.")),
                 qPrintable(AuthTest::snackText()));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/"));
    }

    // The gate holds back the first answer, so the second press surely happens while the first is
    // still running.
    void secondSignInWhileOneRunsSendsNothing() {
        TestEnv env(true);
        AnswerGate gate;
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/login"),
                               gate.hold(raw(401, R"({"message":"Slow no"})")));
        LoginController* c = openRoute(env, QStringLiteral("/"));
        c->emailController()->setText(DemoState::kAdminEmail);
        c->passwordController()->setText(QStringLiteral("x"));
        // The task is kept and not awaited yet. The running flag must already be set when login
        // returns, before any answer has come, since it is what a second press can be refused by.
        auto first = c->login();
        QVERIFY(c->isLoggingIn());
        // This await can finish only if the second call returns by itself, because the answer to
        // the first is still held. Releasing the gate must come after it and before the first task
        // is awaited, or the test would wait for an answer that cannot arrive.
        awaitTask(c->login());
        gate.release();
        awaitTask(std::move(first));
        QCOMPARE(requestsTo(env, QStringLiteral("/api/login")), 1);
        QVERIFY(!c->isLoggingIn());
    }

    // ----- password reset -----

    void sendResetCode_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");  // 0: the local server answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emailError");
        // A blank address is stopped before anything is sent, and the field gets a shorter text
        // than the notice.
        QTest::newRow("blank") << "  " << 0 << QByteArray() << "Missing email"
                               << "Please enter your email address."
                               << "Email is required";
        QTest::newRow("sent") << " admin@ovra.test " << 0 << QByteArray() << "Code sent"
                              << "A reset code has been sent to your email."
                              << "";
        QTest::newRow("sent without message")
            << "admin@ovra.test" << 201 << QByteArray("{}") << "Code sent"
            << "Reset code sent to email"
            << "";
        // The notice and the field say different things about one failure. A 500 with a page as
        // its body is worded as a server error here, unlike the "500 page" rows of the code check
        // and of the password reset.
        QTest::newRow("500 html") << "admin@ovra.test" << 500 << QByteArray("<html>down</html>")
                                  << QString::fromUtf8("Couldn\u2019t send code")
                                  << "Server error. Please try again later."
                                  << "Failed to send code";
    }

    void sendResetCode() {
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, emailError);
        TestEnv env(true);
        if (status)
            env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/forgot-password"),
                                   raw(status, body));
        LoginController* c = openRoute(env, QStringLiteral("/forgot_password"));
        c->emailController()->setText(email);
        awaitTask(c->sendResetEmail());
        QVERIFY2(AuthTest::snackShows(title, message), qPrintable(AuthTest::snackText()));
        QCOMPARE(c->resetEmailError(), emailError);
        QVERIFY(!c->isSendingCode());
        // The expected field error also tells success from failure: only the rows that send a code
        // leave it empty.
        if (emailError.isEmpty()) {
            QCOMPARE(Navigator::instance().routeStack(),
                     (QStringList{"/forgot_password", "/resetLinkSent"}));
            QCOMPARE(arguments().value(QStringLiteral("email")).toString(), email.trimmed());
            QVERIFY(c->isOtpTimerRunning());
        } else {
            QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/forgot_password"));
            // The blank address has status 0 and must not reach the server, while the 500 row must
            // have been sent once.
            QCOMPARE(requestsTo(env, QStringLiteral("/api/forgot-password")), status ? 1 : 0);
        }
    }

    // Walks the countdown from 60 to 0 by hand and tries to resend while it runs, after it has
    // ended with the server failing, and once more with the server answering.
    void resendCountdown() {
        TestEnv env(true);
        // The test ticks the countdown itself, however long this machine takes.
        AuthTest::HeldCountdown heldCountdown;
        LoginController* c = openRoute(env, QStringLiteral("/verify_reset_code"),
                                       {{QStringLiteral("email"), DemoState::kAdminEmail}});
        QVERIFY(waitUntil([&] { return c->isOtpTimerRunning(); }));
        QCOMPARE(c->otpTimer()->interval(), 1000);
        QCOMPARE(c->otpSecondsLeft(), 60);
        QVERIFY(!c->canResend());

        // While it runs, neither a second start nor a resend changes anything.
        c->_onOtpTick();
        c->ensureOtpTimerStarted();
        QCOMPARE(c->otpSecondsLeft(), 59);
        // A resend during the countdown is dropped silently, with no request and no notice.
        awaitTask(c->resendOtp());
        QCOMPARE(requestsTo(env, QStringLiteral("/api/forgot-password")), 0);
        QVERIFY(!Snackbar::isShowing());

        // One tick has already been taken, so 58 more lead from 59 to 1. Resending is still barred
        // at 1 and becomes allowed with the next tick, which also stops the timer.
        for (int i = 0; i < 58; ++i) c->_onOtpTick();
        QCOMPARE(c->otpSecondsLeft(), 1);
        QVERIFY(!c->canResend());
        c->_onOtpTick();
        QCOMPARE(c->otpSecondsLeft(), 0);
        QVERIFY(c->canResend());
        QVERIFY(!c->isOtpTimerRunning());
        // Asking for the timer again after it has run out must not restart it. Otherwise a user
        // who has waited the full minute would be barred from resending once more.
        c->ensureOtpTimerStarted();
        QVERIFY(!c->isOtpTimerRunning());

        // A failed resend leaves resend allowed.
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/forgot-password"),
                               raw(500, "{}"));
        awaitTask(c->resendOtp());
        QVERIFY2(AuthTest::snackShows(QStringLiteral("Resend failed"),
                                      QStringLiteral("Server error. Please try again later.")),
                 qPrintable(AuthTest::snackText()));
        QCOMPARE(c->resetEmailError(), QStringLiteral("Failed to resend code"));
        QVERIFY(c->canResend());
        QCOMPARE(c->otpSecondsLeft(), 0);

        // A successful one counts down again from 60.
        env.server()->clearOverrides();
        awaitTask(c->resendOtp());
        QVERIFY2(AuthTest::snackShows(QStringLiteral("Code resent"),
                                      QStringLiteral("A reset code has been sent to your email.")),
                 qPrintable(AuthTest::snackText()));
        QCOMPARE(c->otpSecondsLeft(), 60);
        QVERIFY(!c->canResend());
        QVERIFY(c->isOtpTimerRunning());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/verify_reset_code"));
    }

    // Tries an empty code, a wrong one and the right one in turn on the same page, and only the
    // last may leave it.
    void verifyCode() {
        TestEnv env(true);
        const QString email = DemoState::kAdminEmail;
        LoginController* c = openRoute(env, QStringLiteral("/verify_reset_code"),
                                       {{QStringLiteral("email"), email}});
        // The address comes from the route's arguments and may be filled in after the page has
        // opened, so the test waits for it.
        QVERIFY(waitUntil([&] { return c->emailController()->text() == email; }));

        awaitTask(c->verifyResetCode());
        QCOMPARE(c->resetCodeError(), QStringLiteral("Code is required"));
        QVERIFY(AuthTest::snackShows(QStringLiteral("Missing code"),
                                     QStringLiteral("Please enter the 6-digit code we sent.")));
        QCOMPARE(requestsTo(env, QStringLiteral("/api/verify-reset-code")), 0);

        // The code is requested through the repository, not through the controller, so the page's
        // own state is not changed by it. The code is then read from the server's state, as no
        // mail can be opened here.
        awaitTask(ForgotPasswordRepository().sendResetEmail(email));
        const QString code =
            env.server()->withState([&](DemoState& s) { return s.auth.resetCodes.value(email); });
        // The wrong code must really differ from the issued one. Should "000000" happen to be the
        // right code, "111111" is typed instead.
        c->resetCodeController()->setText(
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000"));
        awaitTask(c->verifyResetCode());
        QCOMPARE(c->resetCodeError(), QStringLiteral("Invalid code"));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Invalid code"));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/verify_reset_code"));

        // The blanks around the code must be dropped, both for the check itself and in the
        // arguments handed to the next page, which are compared with the bare code below.
        c->resetCodeController()->setText(QStringLiteral(" ") + code + QStringLiteral(" "));
        awaitTask(c->verifyResetCode());
        QVERIFY(c->resetCodeError().isEmpty());
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Verified"));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/create_password"));
        QCOMPARE(arguments(),
                 (QVariantMap{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}}));
        auto* next = AuthTest::shown<CreatePasswordForm>();
        // The next page has a controller of its own. Address and code therefore reach it through
        // the route's arguments and not through shared fields, and the two checks after this one
        // confirm that they arrive.
        QVERIFY(next && next->controller() && next->controller() != c);
        QCOMPARE(next->controller()->emailController()->text(), email);
        QCOMPARE(next->controller()->resetCodeController()->text(), code);
    }

    // Checking a code changes nothing on the server: after any failure the next check goes
    // without a question. An answer that did not come through is said as such, never as a wrong
    // code; a check that failed is worded by what failed, never in the system's words.
    void codeCheckFailures_data() {
        // An empty codeError marks the rows where the outcome is unknown: the code may be right,
        // so the field must not call it wrong. In the other rows the field is marked, and the
        // notice says what failed.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("codeError");
        const QString noAnswer = QStringLiteral(
            "Your code could not be confirmed: no answer came back. Please try again.");
        QTest::newRow("dropped") << "dropped"
                                 << "No answer came through" << noAnswer << "";
        QTest::newRow("303") << "303"
                             << "No answer came through" << noAnswer << "";
        QTest::newRow("200 with a page") << "html"
                                         << "No answer came through" << noAnswer << "";
        QTest::newRow("no connection")
            << "refused"
            << "Invalid code"
            << "No internet connection. Please check your data/Wi-Fi and try again."
            << "Invalid code";
        // A body that is not JSON fails the exchange whatever the status: no "server error".
        QTest::newRow("500 page") << "500"
                                  << "Invalid code"
                                  << "Something went wrong. Please try again."
                                  << "Invalid code";
    }

    void codeCheckFailures() {
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, codeError);
        TestEnv env(true);
        const QString email = DemoState::kAdminEmail;
        const QString route = QStringLiteral("/api/verify-reset-code");
        // The code is put into the server's state directly, so the typed "123456" is right and
        // whatever goes wrong comes from the row's fault alone.
        env.server()->withState([&](DemoState& s) {
            s.auth.resetCodes.insert(email, QStringLiteral("123456"));
            return 0;
        });
        LoginController* c = openRoute(env, QStringLiteral("/verify_reset_code"),
                                       {{QStringLiteral("email"), email}});
        QVERIFY(waitUntil([&] { return c->emailController()->text() == email; }));
        c->resetCodeController()->setText(QStringLiteral("123456"));
        // Holds the failure for the "refused" row. It must outlive the first check and is
        // destroyed before the second; in the other rows it stays null, and resetting it does
        // nothing.
        std::unique_ptr<RoutedFailure> refused;
        if (fault == QLatin1String("dropped"))
            ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"), route,
                                            ServerAnswers::Lost::Dropped);
        else if (fault == QLatin1String("303"))
            ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"), route,
                                            ServerAnswers::Lost::Redirected);
        else if (fault == QLatin1String("html"))
            env.server()->override(
                QStringLiteral("POST"), route, [](const DevRequest&, DemoState&) {
                    return DevResponse::raw(200, "<html><body>Guest Wi-Fi</body></html>",
                                            QStringLiteral("text/html"));
                });
        else if (fault == QLatin1String("500"))
            env.server()->override(
                QStringLiteral("POST"), route, [](const DevRequest&, DemoState&) {
                    return DevResponse::raw(500, "<html><body>Server Error</body></html>",
                                            QStringLiteral("text/html"));
                });
        else
            refused = std::make_unique<RoutedFailure>(env.server(), QStringLiteral("POST"), route,
                                                      RoutedFailure::Kind::NoConnection);
        awaitTask(c->verifyResetCode());
        QVERIFY2(AuthTest::snackShows(title, message), qPrintable(AuthTest::snackText()));
        QCOMPARE(c->resetCodeError(), codeError);
        QVERIFY(!c->isVerifyingCode());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/verify_reset_code"));

        // Both kinds of fault are lifted here, the answers set on the server and the broken route,
        // so the second check meets a working server with the same code still typed in.
        env.server()->clearOverrides();
        refused.reset();
        // The requests are compared as a difference, so the test does not depend on whether the
        // failed first attempt was logged.
        const int before = requestsTo(env, route);
        awaitTask(c->verifyResetCode());
        QCOMPARE(requestsTo(env, route), before + 1);
        QVERIFY(waitUntil([] {
            return Navigator::instance().currentRoute() == QLatin1String("/create_password");
        }));
    }

    void resetPasswordChecks_data() {
        // The rows follow the order of the checks: address, code, password given, password strong
        // enough, and only then the server.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");  // 0: the local server answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");  // the error text set
        const QVariantMap both{{QStringLiteral("email"), DemoState::kAdminEmail},
                               {QStringLiteral("code"), QStringLiteral("123456")}};
        const QString weak = QStringLiteral(
            "Use at least 8 characters with upper, lower, number and a special character.");
        // Without arguments both address and code are missing, and the notice about the address
        // shows that it is checked first. The password is a valid one, so it cannot be the cause.
        QTest::newRow("no arguments")
            << QVariantMap() << "Abcdefg1!" << 0 << QByteArray() << "Missing email"
            << "Please enter your email address."
            << "";
        QTest::newRow("no code") << QVariantMap{{QStringLiteral("email"), DemoState::kAdminEmail}}
                                 << "Abcdefg1!" << 0 << QByteArray() << "Missing code"
                                 << "Please enter the 6-digit code we sent."
                                 << "";
        QTest::newRow("empty password") << both << "" << 0 << QByteArray() << "Missing password"
                                        << "Please type your new password."
                                        << "Password is required";
        QTest::newRow("eight letters") << both << "abcdEFGH" << 0 << QByteArray() << "Weak password"
                                       << weak << "Password does not meet requirements";
        // Eight blanks are weak, not missing: the password is not trimmed before the check for an
        // empty one, and blanks satisfy the length alone.
        QTest::newRow("eight blanks") << both << "        " << 0 << QByteArray() << "Weak password"
                                      << weak << "Password does not meet requirements";
        // The server's own words show only when the failure's text holds its JSON object.
        QTest::newRow("wrong code") << both << "Abcdefg1!" << 0 << QByteArray() << "Reset failed"
                                    << "Something went wrong. Please try again."
                                    << "";
        // A body that is not JSON fails the exchange whatever the status: no "server error".
        QTest::newRow("500 page") << both << "Abcdefg1!" << 500
                                  << QByteArray("<html><body>Server Error</body></html>")
                                  << "Reset failed"
                                  << "Something went wrong. Please try again."
                                  << "";
        // This body is valid JSON, unlike the page in the row before, but it holds no message to
        // show, so the general sentence is used.
        QTest::newRow("400 without message")
            << both << "Abcdefg1!" << 400 << QByteArray("{}") << "Reset failed"
            << "Something went wrong. Please try again."
            << "";
    }

    // Opens the page with the row's arguments and submits once. Whatever the reason for stopping,
    // the user must stay on the page and be able to submit again.
    void resetPasswordChecks() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, error);
        TestEnv env(true);
        if (status)
            env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/reset-password"),
                                   raw(status, body));
        LoginController* c = openRoute(env, QStringLiteral("/create_password"), args);
        c->newPasswordController()->setText(password);
        awaitTask(c->resetPassword());
        QVERIFY2(AuthTest::snackShows(title, message), qPrintable(AuthTest::snackText()));
        QCOMPARE(c->newPasswordError(), error);
        // The title shows how far the reset got. "Reset failed" comes after one request, while the
        // other titles belong to checks that stop it before anything is sent.
        QCOMPARE(requestsTo(env, QStringLiteral("/api/reset-password")),
                 title == QLatin1String("Reset failed") ? 1 : 0);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/create_password"));
        QVERIFY(!c->isResettingPassword());
    }

    // Combines a double press with a successful reset: the gate keeps the first request open while
    // the second call is made, and that call has to return without sending.
    void resetPasswordSendsOnceAndReturnsToSignIn() {
        TestEnv env(true);
        AnswerGate gate;
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/reset-password"),
                               gate.hold(raw(201, "{}")));
        LoginController* c = openRoute(env, QStringLiteral("/create_password"),
                                       {{QStringLiteral("email"), DemoState::kAdminEmail},
                                        {QStringLiteral("code"), QStringLiteral("123456")}});
        // The outer blanks are part of the password and must be sent unchanged, in the
        // confirmation as well. Trimming them would store a password other than the one the user
        // typed.
        c->newPasswordController()->setText(QStringLiteral(" Abcdefg1! "));
        auto first = c->resetPassword();
        awaitTask(c->resetPassword());
        gate.release();
        awaitTask(std::move(first));
        QCOMPARE(requestsTo(env, QStringLiteral("/api/reset-password")), 1);
        const QJsonObject sent =
            QJsonDocument::fromJson(env.server()->requests().last().body).object();
        QCOMPARE(sent.value(QStringLiteral("password")).toString(), QStringLiteral(" Abcdefg1! "));
        QCOMPARE(sent.value(QStringLiteral("password_confirmation")).toString(),
                 QStringLiteral(" Abcdefg1! "));
        QVERIFY(AuthTest::snackShows(QStringLiteral("Password updated"),
                                     QStringLiteral("Password reset successful")));
        // The whole reset flow is taken off the stack, so going back cannot return to a page with
        // a used code.
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/")});
        // The form is looked up afresh because the page that c belonged to is no longer on the
        // stack. The new form must start empty, with neither the address nor the new password
        // carried over.
        auto* signIn = AuthTest::shown<LoginForm>();
        QVERIFY(signIn && signIn->controller());
        QVERIFY(signIn->controller()->emailController()->text().isEmpty());
        QVERIFY(signIn->controller()->passwordController()->text().isEmpty());
    }
};

}  // namespace tst_login_controller

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class. Without that include the program would not link.
OVRA_TEST_MAIN(tst_login_controller::TestLoginController)
#include "tst_login_controller.moc"

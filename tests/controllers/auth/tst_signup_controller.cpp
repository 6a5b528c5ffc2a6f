/*
 * Drives SignupController at two levels. The rule tests build a bare controller, write into its
 * text fields and read back error() and isValid(). The submission tests open the signup screen
 * through the navigator, fill the form it shows, await submitSignup() and then look at the
 * snackbar, the route and the controller's state. An override of the register answer has to be set
 * on the local server before submitSignup() runs. Every test makes its own TestEnv, so requests
 * are counted per data row.
 */
#include "controllers/auth/signup_controller.h"
#include "dev_server.h"
#include "repo/auth/login_repository.h"
#include "services/auth_service.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "views/login/auth_test_pages.h"
#include "views/signup/widget/signup_account_form.h"

#include <QtTest>

namespace tst_signup_controller {

namespace {
using F = SignupController;
using FieldMessages = QMap<int, QString>;

using ServerAnswers::raw;

// Gives all nine fields values that pass, so a test can spoil just one of them. The blanks around
// the name, the passwords and the category matter: createdAccountSignsIn logs in with the
// password's blanks kept and expects the name back without them.
void fillValid(SignupController* c, const QString& email = QStringLiteral("new.owner@shop.test")) {
    c->fullNameCtrl()->setText(QStringLiteral("  Ada Owner "));
    c->emailCtrl()->setText(email);
    c->phoneCtrl()->setText(QStringLiteral("+234 (801) 234-5678"));
    c->passwordCtrl()->setText(QStringLiteral(" Str0ng!pw "));
    c->confirmPasswordCtrl()->setText(QStringLiteral(" Str0ng!pw "));
    c->businessNameCtrl()->setText(QStringLiteral("Ada Stores"));
    c->businessEmailCtrl()->setText(QStringLiteral("hello@ada.test"));
    c->businessPhoneCtrl()->setText(QStringLiteral("08012345678"));
    c->businessCategoryCtrl()->setText(QStringLiteral(" Pharmacy "));
}

// Counts by path alone, whatever the method or the answer, so a refused registration counts as
// well.
int registerRequests(TestEnv& env) {
    int n = 0;
    for (const auto& r : env.server()->requests())
        n += r.path == QLatin1String("/api/register") ? 1 : 0;
    return n;
}
}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, so the two names must change together. openSignup stands outside the slots
// section and is therefore not run as a test.
class TestSignupController : public QObject {
    Q_OBJECT

    SignupController* openSignup(TestEnv& env) {
        AuthTest::openApp(env);
        // Leaves "/" as the only route under the signup screen. createdAccountSignsIn relies on
        // this when it expects the stack to be exactly "/" after the redirect.
        Navigator::instance().offAllNamed(QStringLiteral("/"));
        Navigator::instance().toNamed(QStringLiteral("/signupScreen"));
        auto* form = AuthTest::shown<SignupAccountForm>();
        // Null when no signup form is on screen.
        return form ? form->controller() : nullptr;
    }

private Q_SLOTS:
    // Most limits have a row on either side: one and two letters for the name, 9, 10, 15 and 16
    // digits for the phone, 7 and 8 characters for the password.
    void fieldRules_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");  // empty: valid
        const QString name = QStringLiteral("Enter your full name");
        const QString email = QStringLiteral("Enter a valid email");
        const QString phone = QStringLiteral("Enter a valid phone number");
        const QString password = QStringLiteral("8+ chars, upper, lower, number & special char");
        // Three characters as typed, but one after trimming, so the minimum of two applies to the
        // trimmed name.
        QTest::newRow("name of one") << int(F::Name) << " A " << name;
        QTest::newRow("name of two") << int(F::Name) << "Al"
                                     << "";
        QTest::newRow("e-mail") << int(F::Email) << " a@b.co "
                                << "";
        QTest::newRow("e-mail without dot") << int(F::Email) << "a@b" << email;
        QTest::newRow("e-mail with two @") << int(F::Email) << "a@b@c.co" << email;
        QTest::newRow("e-mail with a blank") << int(F::Email) << "a b@c.co" << email;
        QTest::newRow("phone of 9") << int(F::Phone) << "123456789" << phone;
        QTest::newRow("phone of 10") << int(F::Phone) << "1234567890"
                                     << "";
        // The text is longer than 15 characters but holds 13 digits (234, 801, 234, 5678). It
        // passes because the limits of 10 to 15 count digits and not signs or blanks.
        QTest::newRow("phone of 13 with signs") << int(F::Phone) << " +234 (801) 234-5678 "
                                                << "";
        QTest::newRow("phone of 15") << int(F::Phone) << "123456789012345"
                                     << "";
        QTest::newRow("phone of 16") << int(F::Phone) << "1234567890123456" << phone;
        QTest::newRow("password of 8") << int(F::Password) << "Abcdef1!"
                                       << "";
        // Eight characters with an upper-case letter, lower-case letters and a digit. It fails
        // because a blank does not count as the special character.
        QTest::newRow("password with a blank") << int(F::Password) << "Abcdef1 " << password;
        // Has every required kind of character and fails on length alone, whereas "Abcdefg!" below
        // is long enough and lacks only the digit.
        QTest::newRow("password of 7") << int(F::Password) << "Abcde1!" << password;
        QTest::newRow("password without digit") << int(F::Password) << "Abcdefg!" << password;
        QTest::newRow("business name") << int(F::BusinessName) << "B"
                                       << "Enter business name";
        QTest::newRow("business e-mail") << int(F::BusinessEmail) << "shop"
                                         << "Enter a valid business email";
        QTest::newRow("business phone") << int(F::BusinessPhone) << "0801"
                                        << "Enter a valid business phone number";
        // Blanks alone count as no category, although any other wording is accepted, as the next
        // row shows.
        QTest::newRow("business category blank") << int(F::BusinessCategory) << "   "
                                                 << "Enter business category";
        QTest::newRow("business category free text") << int(F::BusinessCategory) << "Bakery"
                                                     << "";
    }

    void fieldRules() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // Started without a server, since these rules are decided on the client.
        TestEnv env(false);
        SignupController c;
        // Called by hand because no screen creates this controller.
        c.onInit();
        c.field(F::Field(field))->setText(text);
        // Setting the text is enough for the error to be readable; no submission has to come
        // first.
        QCOMPARE(c.error(F::Field(field)), error);
        QCOMPARE(c.isValid(F::Field(field)), error.isEmpty());
    }

    void confirmation_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("valid");
        // Equal texts are not sufficient: two empty passwords match and are still refused, with
        // the same "Passwords do not match" text.
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("different") << "Abcdef1!"
                                   << "Abcdef1?" << false;
        // Passwords are compared as typed. Trimming either side would make this pair equal and let
        // through a password that differs from its confirmation.
        QTest::newRow("blanks must match too") << " Abcdef1! "
                                               << "Abcdef1!" << false;
        QTest::newRow("same with blanks") << " Abcdef1! "
                                          << " Abcdef1! " << true;
    }

    void confirmation() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, valid);
        TestEnv env(false);
        SignupController c;
        c.onInit();
        c.passwordCtrl()->setText(password);
        c.confirmPasswordCtrl()->setText(confirmation);
        QCOMPARE(c.isValid(F::ConfirmPassword), valid);
        QCOMPARE(c.error(F::ConfirmPassword),
                 valid ? QString() : QStringLiteral("Passwords do not match"));
    }

    void incompleteFormSendsNothing() {
        TestEnv env(true);
        SignupController* c = openSignup(env);
        fillValid(c);
        // Cleared after the form was filled, so the category is the only reason for the refusal.
        c->businessCategoryCtrl()->clear();
        awaitTask(c->submitSignup());
        QVERIFY(c->showBusinessErrors());
        QVERIFY(AuthTest::snackShows(
            QStringLiteral("Incomplete form"),
            QStringLiteral("Please complete both account and business details.")));
        // The refusal must come before anything is sent, even though a server is there to answer.
        QCOMPARE(registerRequests(env), 0);
    }

    // The server's first message per field goes under the field; the business step, where the
    // refusal is told, names the account step's fields that it cannot show.
    void serverFieldErrors_data() {
        QTest::addColumn<QByteArray>("errors");
        // Lists only the fields that get a message. A field left out of the map is expected to
        // have none.
        QTest::addColumn<FieldMessages>("shown");
        QTest::addColumn<QString>("told");
        // Only the first message of a list is kept, so "Again" appears nowhere. The business
        // e-mail is covered by the general sentence, while the account e-mail is spelled out in
        // the snackbar.
        QTest::newRow("camel keys")
            << QByteArray(R"({"email":["Email taken"],"businessEmail":["Used","Again"]})")
            << FieldMessages{{F::Email, "Email taken"}, {F::BusinessEmail, "Used"}}
            << "Please correct the highlighted fields. Email: Email taken. Go back to the "
               "account step to correct it.";
        // Two account fields are named, hence "correct them" at the end instead of "correct it".
        // The business phone's message is shown at its field only.
        QTest::newRow("snake keys")
            << QByteArray(
                   R"({"full_name":["Too short"],"business_phone_number":["Bad"],"phone_number":["No"]})")
            << FieldMessages{{F::Name, "Too short"}, {F::BusinessPhone, "Bad"}, {F::Phone, "No"}}
            << "Please correct the highlighted fields. Name: Too short. Phone Number: No. Go "
               "back to the account step to correct them.";
        // With both spellings present the camel-case key is used. No business field is refused
        // here, so the sentence about highlighted fields is left out.
        QTest::newRow("first key wins")
            << QByteArray(R"({"fullName":["First"],"full_name":["Second"]})")
            << FieldMessages{{F::Name, "First"}}
            << "Name: First. Go back to the account step to correct it.";
        // The server's text already ends in a full stop, and the snackbar must not add a second
        // one.
        QTest::newRow("the e-mail taken")
            << QByteArray(R"({"email":["The email has already been taken."]})")
            << FieldMessages{{F::Email, "The email has already been taken."}}
            << "Email: The email has already been taken. Go back to the account step "
               "to correct it.";
        // The key's presence decides, not its content: the empty camel-case list is taken and "x"
        // is never read. With no message left for any field, only the general sentence is told.
        QTest::newRow("empty first key hides the second")
            << QByteArray(R"({"businessName":[],"business_name":["x"]})") << FieldMessages{}
            << "Please correct the highlighted fields.";
        QTest::newRow("business fields only") << QByteArray(R"({"business_category":["Pick one"]})")
                                              << FieldMessages{{F::BusinessCategory, "Pick one"}}
                                              << "Please correct the highlighted fields.";
        QTest::newRow("confirmation in camel case")
            << QByteArray(R"({"passwordConfirmation":["Mismatch"],"business_category":["Pick"]})")
            << FieldMessages{{F::ConfirmPassword, "Mismatch"}, {F::BusinessCategory, "Pick"}}
            << "Please correct the highlighted fields. Confirm Password: "
               "Mismatch. Go back to the account step to correct it.";
    }

    void serverFieldErrors() {
        QFETCH(QByteArray, errors);
        QFETCH(FieldMessages, shown);
        QFETCH(QString, told);
        TestEnv env(true);
        // The row's errors object is spliced into the 422 body, and the last brace closes the
        // outer object.
        env.server()->override(
            QStringLiteral("POST"), QStringLiteral("/api/register"),
            raw(422, R"({"message":"The given data was invalid.","errors":)" + errors + "}"));
        SignupController* c = openSignup(env);
        fillValid(c);
        awaitTask(c->submitSignup());
        QVERIFY2(AuthTest::snackShows(QStringLiteral("Signup failed"), told),
                 qPrintable(AuthTest::snackText()));
        // QMap::value() gives an empty string for an absent key, so this loop also proves that no
        // message landed on a field the row does not list.
        for (int f = 0; f < F::FieldCount; ++f)
            QCOMPARE(c->backendError(F::Field(f)), shown.value(f));
        // A refusal must release the form and keep the user on it, so that the corrected data can
        // be sent again.
        QVERIFY(!c->isSubmitting());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));

        // Any edit clears every server message.
        c->businessCategoryCtrl()->setText(c->businessCategoryCtrl()->text() + QStringLiteral("s"));
        for (int f = 0; f < F::FieldCount; ++f) QVERIFY(c->backendError(F::Field(f)).isEmpty());
    }

    void otherFailures_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Status and body are unused in this row, because without a server no override is set.
        QTest::newRow("no connection")
            << false << 0 << QByteArray()
            << "Unable to connect to server. Please check your internet and try again.";
        QTest::newRow("500 with a message")
            << true << 500 << QByteArray(R"({"message":"Database down"})") << "Database down";
        // A body that cannot be read as JSON offers no message, so the snackbar's title is
        // repeated as its text.
        QTest::newRow("not JSON") << true << 502 << QByteArray("<html>Bad gateway</html>")
                                  << "Signup failed";
        // The snackbar never shows an empty text under its title.
        QTest::newRow("empty message")
            << true << 400 << QByteArray(R"({"message":""})") << "Signup failed";
        // Valid JSON, but a list instead of an object, so there is no message to look up.
        QTest::newRow("list of null") << true << 400 << QByteArray("[null]") << "Signup failed";
    }

    void otherFailures() {
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(online);
        if (online)
            env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                                   raw(status, body));
        SignupController* c = openSignup(env);
        fillValid(c);
        awaitTask(c->submitSignup());
        QVERIFY2(AuthTest::snackShows(QStringLiteral("Signup failed"), message),
                 qPrintable(AuthTest::snackText()));
        QVERIFY(!c->isSubmitting());
    }

    void createdAccountSignsIn_data() {
        QTest::addColumn<int>("status");  // 0: the local server answers
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("local server") << 0 << QByteArray();
        // The answer need not repeat the whole account: a record with a readable fullName is
        // enough for success.
        QTest::newRow("201 the record") << 201 << QByteArray(R"({"fullName":"Ada Owner"})");
    }

    void createdAccountSignsIn() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        if (status)
            env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                                   raw(status, body));
        SignupController* c = openSignup(env);
        // Turns null when the controller is destroyed, which is how the test sees that leaving the
        // screen freed it.
        QPointer<SignupController> alive(c);
        fillValid(c);
        // Started before the request, so that the whole wait after the answer lies inside it
        // however slowly this machine runs (timers may fire a little early, never much).
        QElapsedTimer clock;
        clock.start();
        // Held without being awaited, so that a second submission can be tried while this one is
        // running. The second must end without a request of its own, which the count of 1 below
        // confirms.
        auto first = c->submitSignup();
        QVERIFY(c->isSubmitting());
        awaitTask(c->submitSignup());
        QVERIFY(AuthTest::snackShows(QStringLiteral("Account created successfully"),
                                     QStringLiteral("Redirecting to login...")));
        QVERIFY2(Navigator::instance().currentRoute() == QLatin1String("/signupScreen"),
                 "waits before leaving");
        // Still submitting after the success message, so the form stays locked throughout the wait
        // for the redirect.
        QVERIFY(c->isSubmitting());
        awaitTask(std::move(first));
        // Requires nine tenths of the delay: one of 2000 ms, for example, would need at least
        // 1800.
        QVERIFY(clock.elapsed() >= SignupController::kRedirectDelayMs * 9 / 10);
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/")});
        // The raw pointer c dangles from here on and must not be used below.
        QVERIFY(alive.isNull());
        QCOMPARE(registerRequests(env), 1);
        QVERIFY2(!env.auth().isLoggedIn(), "signing up stores no session");

        // Only the local server's own answer leaves an account to log in with; an overridden
        // answer just claims one.
        if (!status) {
            // The password goes in with its outer blanks, as it was typed. Had signup trimmed it,
            // this login would not match.
            const LoginResponse signedIn = awaitTask(LoginRepository().login(
                {QStringLiteral("new.owner@shop.test"), QStringLiteral(" Str0ng!pw "), false}));
            // The new owner must get a company of their own and not be attached to the demo one.
            QVERIFY(signedIn.user.value(QStringLiteral("company_id")).toInteger() !=
                    DemoState::kDemoCompanyId);
            // The name was typed as "  Ada Owner " and must have been trimmed before it was
            // stored.
            QCOMPARE(signedIn.user.value(QStringLiteral("full_name")).toString(),
                     QStringLiteral("Ada Owner"));
        }
    }

    // A success status whose body is not the account read says nothing of what became of it:
    // the account may exist, and the form stays as it is.
    void anUnreadSuccessLeavesTheAccountInDoubt_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 not JSON") << 200 << QByteArray("OK");
        QTest::newRow("200 a page") << 200 << QByteArray("<html><body>Guest Wi-Fi</body></html>");
        // Well-formed JSON with a number where the name should be text. The status alone is not
        // taken as proof of success, and this counts as unread just like the two bodies above.
        QTest::newRow("201 odd record") << 201 << QByteArray(R"({"fullName":42})");
    }

    void anUnreadSuccessLeavesTheAccountInDoubt() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                               raw(status, body));
        SignupController* c = openSignup(env);
        fillValid(c);
        awaitTask(c->submitSignup());
        // Told under a title of its own instead of "Signup failed", since a failure message could
        // make the user register twice.
        QVERIFY2(AuthTest::snackShows(SignupController::kMayBeCreatedTitle,
                                      SignupController::kMayBeCreated),
                 qPrintable(AuthTest::snackText()));
        QVERIFY(!c->isSubmitting());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));
        // The blanks are still there, so submitting trims what it sends and never rewrites the
        // field itself.
        QCOMPARE(c->businessCategoryCtrl()->text(), QStringLiteral(" Pharmacy "));
    }
};

}  // namespace tst_signup_controller

// The macro stands outside the namespace, hence the qualified name. The .moc include after it is
// needed because a Q_OBJECT class is defined in a .cpp file.
OVRA_TEST_MAIN(tst_signup_controller::TestSignupController)
#include "tst_signup_controller.moc"

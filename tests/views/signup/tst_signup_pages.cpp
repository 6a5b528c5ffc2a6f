/*
 * Drives the two sign-up pages through their widgets, from typed fields to the route stack,
 * against a test server whose answers and stored users the tests can replace or read. Each test
 * builds its own TestEnv and opens the app at a window width, since the width decides which
 * variant of a page is built. Both steps work on one SignupController, so text, revealed passwords
 * and error messages are expected to outlive the form that showed them. The account step has to be
 * valid before the business step can be reached, which is why tests of the second step fill the
 * first. Results that arrive later, such as answers and redirects, are awaited with waitUntil or
 * snackShows, while the rest is checked right after the click.
 */
#include "controllers/auth/login_controller.h"
#include "controllers/auth/signup_controller.h"
#include "dev_server.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/login/auth_test_pages.h"
#include "views/login/widget/login_form.h"
#include "views/signup/bussinessacc.h"
#include "views/signup/widget/signup_account_form.h"
#include "views/signup/widget/signup_business_form.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace tst_signup_pages {

namespace {
// The suffix is added here, so callers pass the bare name: "businessEmail" finds the widget named
// "businessEmailField". Eyes, buttons and error labels carry other suffixes and are looked up by
// their full names.
AuthTextField* field(QWidget* form, const char* name) {
    return AuthTest::child<AuthTextField>(form,
                                          QString::fromLatin1(name) + QStringLiteral("Field"));
}

QLabel* line(QWidget* form, const QString& name) {
    return AuthTest::child<QLabel>(form, name);
}

// With an empty `text` whatever message the label holds is accepted. A label that isn't found
// counts as not shown, so a negated check also passes for a name that matches nothing: keep the
// names here in step with the forms. isVisible() is false as well when a parent is hidden, so a
// label on a covered page is not shown either.
bool errorShown(QWidget* form, const QString& name, const QString& text = {}) {
    QLabel* l = line(form, name);
    return l && l->isVisible() && (text.isEmpty() || l->text() == text);
}

// Resets the stack to "/" before opening the sign-up, so the account step always lies on top of
// the login page and tests can compare whole stacks. The widths used are 1280 for desktop, 900 for
// tablet and 600 for mobile.
SignupAccountForm* openAccountStep(TestEnv& env, int width) {
    AuthTest::openApp(env, width);
    Navigator::instance().offAllNamed(QStringLiteral("/"));
    Navigator::instance().toNamed(QStringLiteral("/signupScreen"));
    return AuthTest::shown<SignupAccountForm>();
}

// Types values that pass the checks of the account step, so that "Next" leads on afterwards. Both
// passwords must stay the same text, or the step stops at "Passwords do not match". The e-mail is
// left to the caller because the server's answers and the later sign-in depend on it.
void fillAccount(SignupAccountForm* form, const QString& email) {
    AuthTest::type(field(form, "name"), QStringLiteral("Bola Ade"));
    AuthTest::type(field(form, "email"), email);
    AuthTest::type(field(form, "phone"), QStringLiteral("0803 123 4567"));
    AuthTest::type(field(form, "password"), QStringLiteral("Sh0p!Pass"));
    AuthTest::type(field(form, "confirmPassword"), QStringLiteral("Sh0p!Pass"));
}
}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot it is named after. Those two names must be changed together.
class TestSignupPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Walks the whole way once: both steps, the server's registration, the return to the login
    // page and the first sign-in.
    void twoStepsMakeABusinessThatSignsIn() {
        TestEnv env(true);
        auto* account = openAccountStep(env, 1280);
        QVERIFY(account);
        auto* next = AuthTest::child<PrimaryButton>(account, "nextButton");
        // "Next" wears the disabled colour on an incomplete step yet can still be pressed, because
        // pressing it is what brings up the messages for the missing fields.
        QCOMPARE(next->fillColor(), PrimaryButton::kDefaultDisabledColor);
        QVERIFY(next->isPressable());
        for (const char* name :
             {"nameError", "emailError", "phoneError", "passwordError", "confirmPasswordError"})
            QVERIFY(!errorShown(account, QString::fromLatin1(name)));

        fillAccount(account, QStringLiteral("bola@shop.test"));
        QCOMPARE(next->fillColor(), PrimaryButton::kDefaultColor);
        AuthTest::click(next);
        // The business step is pushed on top of the account step instead of replacing it, which is
        // what lets the back arrow return to a form that is still filled.
        QCOMPARE(Navigator::instance().routeStack(),
                 (QStringList{"/", "/signupScreen", "/bussinessAcc"}));

        auto* business = AuthTest::shown<SignupBusinessForm>();
        // Both forms must hold the same controller object, since creating the account needs the
        // fields of both steps.
        QVERIFY(business && business->controller() == account->controller());
        auto* create = AuthTest::child<PrimaryButton>(business, "createAccountButton");
        AuthTest::type(field(business, "businessName"), QStringLiteral("Bola Pharmacy"));
        AuthTest::type(field(business, "businessEmail"), QStringLiteral("info@bola.test"));
        AuthTest::type(field(business, "businessPhone"), QStringLiteral("08031234567"));
        // Unlike "Next", this button really is blocked while a field is missing: three of the four
        // are filled here, and the fourth releases it.
        QVERIFY(!create->isPressable());
        QCOMPARE(create->fillColor(), PrimaryButton::kDefaultDisabledColor);
        // The category is still empty but hasn't been touched, so it blocks the button without
        // showing a message.
        QVERIFY(!errorShown(business, QStringLiteral("businessCategoryError")));
        AuthTest::type(field(business, "businessCategory"), QStringLiteral("Pharmacy"));
        QVERIFY(create->isPressable());
        QCOMPARE(create->fillColor(), PrimaryButton::kDefaultColor);

        AuthTest::click(create);
        // Read straight after the click with no wait, so the button must already be in its loading
        // state when the click returns. Being unpressable then is what keeps a second press from
        // sending the sign-up twice.
        QCOMPARE(create->label(), QStringLiteral("Creating..."));
        QVERIFY(create->isLoading());
        QVERIFY(!create->isPressable());
        QVERIFY(AuthTest::snackShows(QStringLiteral("Account created successfully"),
                                     QStringLiteral("Redirecting to login...")));
        // The redirect follows the snackbar after a while, so it is awaited. Comparing the whole
        // stack shows that neither sign-up step is left under the login page.
        QVERIFY(waitUntil(
            [] { return Navigator::instance().routeStack() == QStringList{QStringLiteral("/")}; }));
        // Creating the account doesn't sign the owner in; that takes the login form below.
        QVERIFY(!env.auth().isLoggedIn());

        // The new owner signs in and lands on the dashboard of the new business.
        LoginForm* signIn = AuthTest::shown<LoginForm>();
        AuthTest::type(AuthTest::child<AuthTextField>(signIn, "emailField"),
                       QStringLiteral("bola@shop.test"));
        AuthTest::type(AuthTest::child<AuthTextField>(signIn, "passwordField"),
                       QStringLiteral("Sh0p!Pass"));
        AuthTest::click(AuthTest::child<PrimaryButton>(signIn, "loginButton"));
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QLatin1String("/dashboard"); }));
        // A missing company id falls back to the demo id and so fails the comparison. One check
        // thus covers both having no company and having landed in the demo one.
        QVERIFY(env.auth().companyId().value_or(DemoState::kDemoCompanyId) !=
                DemoState::kDemoCompanyId);
    }

    // Fills in the name alone, so that one press of "Next" has to report the four other fields and
    // leave the valid one without a message.
    void nextShowsWhatIsMissing() {
        TestEnv env(true);
        auto* account = openAccountStep(env, 1280);
        AuthTest::type(field(account, "name"), QStringLiteral("Bola"));
        AuthTest::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        QVERIFY(AuthTest::snackShows(
            QStringLiteral("Fix the errors"),
            QStringLiteral("Please complete your account details correctly.")));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));
        QVERIFY(!errorShown(account, QStringLiteral("nameError")));
        QVERIFY(errorShown(account, QStringLiteral("emailError"),
                           QStringLiteral("Enter a valid email")));
        QVERIFY(errorShown(account, QStringLiteral("phoneError"),
                           QStringLiteral("Enter a valid phone number")));
        // No text is given, so any message under the password will do.
        QVERIFY(errorShown(account, QStringLiteral("passwordError")));
        // Both passwords are empty here and therefore equal, yet the confirmation still reports a
        // mismatch: an empty confirmation never counts as a match.
        QVERIFY(errorShown(account, QStringLiteral("confirmPasswordError"),
                           QStringLiteral("Passwords do not match")));
        // Once the messages are up they follow the typing: a valid e-mail removes its own without
        // another press of "Next".
        AuthTest::type(field(account, "email"), QStringLiteral("b@x.co"));
        QVERIFY(!errorShown(account, QStringLiteral("emailError")));

        // The desktop step indicator leads on as "Next" does.
        AuthTest::click(AuthTest::child<QPushButton>(account, "businessCrumb"));
        // The phone number and both passwords are still missing, so the step indicator is held
        // back just as the button is.
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));
    }

    void eyesAreSeparate() {
        TestEnv env(true);
        auto* account = openAccountStep(env, 900);
        AuthTest::click(AuthTest::child<QToolButton>(account, "passwordEye"));
        QVERIFY(!field(account, "password")->obscure());
        QVERIFY(field(account, "confirmPassword")->obscure());
    }

    // Sets up three things that must survive a change of layout: a typed name, a revealed
    // confirmation and the messages brought up by "Next".
    void resizingKeepsTheStep() {
        TestEnv env(true);
        auto* desktop = openAccountStep(env, 1280);
        AuthTest::type(field(desktop, "name"), QStringLiteral("Kept Name"));
        AuthTest::click(AuthTest::child<QToolButton>(desktop, "confirmPasswordEye"));
        // The e-mail is empty, so this press stays on the step and turns its messages on.
        AuthTest::click(AuthTest::child<PrimaryButton>(desktop, "nextButton"));
        // The variant left is dropped; the registered controller keeps what was typed.
        const auto* controller = desktop->controller();
        for (int width : {900, 600}) {
            // A QPointer turns null when its widget is deleted. Were the new form created at the
            // address of the old one, a raw pointer would make the two look the same and the wait
            // below would never end.
            const QPointer<SignupAccountForm> before = desktop;
            env.window()->resize(width, 800);
            QVERIFY(waitUntil([&] {
                auto* shown = AuthTest::shown<SignupAccountForm>();
                return shown && shown != before.data();
            }));
            auto* form = AuthTest::shown<SignupAccountForm>();
            // The same controller object, not merely equal contents: the new variant takes over
            // the one already registered.
            QCOMPARE(form->controller(), controller);
            QCOMPARE(field(form, "name")->lineEdit()->text(), QStringLiteral("Kept Name"));
            QVERIFY(!field(form, "confirmPassword")->obscure());
            QVERIFY(errorShown(form, QStringLiteral("emailError"),
                               QStringLiteral("Enter a valid email")));
            // The next width is compared with the form just shown, so from here on `desktop` holds
            // the latest variant, whatever its name says.
            desktop = form;
        }
    }

    void serverMessagesSitUnderTheirFields() {
        TestEnv env(true);
        // Replaces the server's own registration with a fixed refusal, so no account is made. One
        // error belongs to the account step and one to the business step, to show how each is
        // reported while the business step is open.
        env.server()->override(
            QStringLiteral("POST"), QStringLiteral("/api/register"),
            [](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    422,
                    QJsonObject{
                        {QStringLiteral("message"), QStringLiteral("The given data was invalid.")},
                        {QStringLiteral("errors"),
                         QJsonObject{
                             {QStringLiteral("email"), QJsonArray{QStringLiteral("Email taken")}},
                             {QStringLiteral("business_email"),
                              QJsonArray{QStringLiteral("Business email taken")}}}}});
            });
        auto* account = openAccountStep(env, 600);
        fillAccount(account, QStringLiteral("bola@shop.test"));
        AuthTest::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        auto* business = AuthTest::shown<SignupBusinessForm>();
        AuthTest::type(field(business, "businessName"), QStringLiteral("Bola"));
        AuthTest::type(field(business, "businessEmail"), QStringLiteral("info@bola.test"));
        AuthTest::type(field(business, "businessPhone"), QStringLiteral("08031234567"));
        AuthTest::type(field(business, "businessCategory"), QStringLiteral("Retail"));
        AuthTest::click(AuthTest::child<PrimaryButton>(business, "createAccountButton"));
        // The e-mail's message is not on this step: the snackbar names its field.
        QVERIFY2(AuthTest::snackShows(
                     QStringLiteral("Signup failed"),
                     QStringLiteral("Please correct the highlighted fields. Email: Email taken. Go "
                                    "back to the account step to correct it.")),
                 qPrintable(AuthTest::snackText()));
        // The server's key "business_email" ends up under the field of this step, in a label
        // separate from the one for front-end errors.
        QVERIFY(errorShown(business, QStringLiteral("businessEmailBackendError"),
                           QStringLiteral("Business email taken")));
        // A refusal by the server doesn't block the button, so the same details can be sent again;
        // front-end errors do block it, as the next lines show.
        QVERIFY(AuthTest::child<PrimaryButton>(business, "createAccountButton")->isPressable());

        // A front-end error turns up at once and disables the button again.
        AuthTest::replaceText(field(business, "businessCategory"), QString());
        QVERIFY(errorShown(business, QStringLiteral("businessCategoryError"),
                           QStringLiteral("Enter business category")));
        QVERIFY(!AuthTest::child<PrimaryButton>(business, "createAccountButton")->isPressable());
        // The edit was in the category, yet the server's message under the business e-mail is gone
        // too: it described what was sent, and that has now changed.
        QVERIFY(!errorShown(business, QStringLiteral("businessEmailBackendError")));
    }

    // Follows a refusal that concerns the account step alone: back to that step, where the message
    // waits under its field, and on again with the business fields intact.
    void backKeepsBothSteps() {
        TestEnv env(true);
        env.server()->override(
            QStringLiteral("POST"), QStringLiteral("/api/register"),
            [](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    422, QJsonObject{{QStringLiteral("errors"),
                                      QJsonObject{{QStringLiteral("email"),
                                                   QJsonArray{QStringLiteral("Email taken")}}}}});
            });
        auto* account = openAccountStep(env, 900);
        fillAccount(account, QStringLiteral("bola@shop.test"));
        AuthTest::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        auto* business = AuthTest::shown<SignupBusinessForm>();
        AuthTest::type(field(business, "businessName"), QStringLiteral("Bola"));
        AuthTest::type(field(business, "businessEmail"), QStringLiteral("info@bola.test"));
        AuthTest::type(field(business, "businessPhone"), QStringLiteral("08031234567"));
        AuthTest::type(field(business, "businessCategory"), QStringLiteral("Retail"));
        AuthTest::click(AuthTest::child<PrimaryButton>(business, "createAccountButton"));
        // Nothing on this step is marked by the server, and the text expected here has no sentence
        // about highlighted fields, unlike in serverMessagesSitUnderTheirFields.
        QVERIFY2(
            AuthTest::snackShows(
                QStringLiteral("Signup failed"),
                QStringLiteral("Email: Email taken. Go back to the account step to correct it.")),
            qPrintable(AuthTest::snackText()));

        // The back arrow first closes the snackbar, then goes back.
        auto* back = AuthTest::child<QToolButton>(business, "backArrow");
        AuthTest::click(back);
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/bussinessAcc"));
        AuthTest::click(back);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));
        // `account` is the form from before the business step: it stayed alive below that page, so
        // its pointer can still be used here.
        QCOMPARE(field(account, "email")->lineEdit()->text(), QStringLiteral("bola@shop.test"));
        QVERIFY(errorShown(account, QStringLiteral("emailBackendError"),
                           QStringLiteral("Email taken")));
        // Editing the name is enough to clear the server's message under the e-mail, although the
        // e-mail itself is unchanged.
        AuthTest::type(field(account, "name"), QStringLiteral("s"));
        QVERIFY(!errorShown(account, QStringLiteral("emailBackendError")));

        // The refused e-mail is still in its field, but with the message cleared it passes the
        // front-end checks again, so "Next" leads on.
        AuthTest::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        // The form is looked up anew because the earlier business page was left with the back
        // arrow; the category in it comes from the shared controller.
        auto* again = AuthTest::shown<SignupBusinessForm>();
        QCOMPARE(field(again, "businessCategory")->lineEdit()->text(), QStringLiteral("Retail"));
    }

    // "Create account" whose answer was lost after the server made the account, pressed again:
    // "Create again" is refused, the e-mail taken, and that refusal is read in the light of the
    // first: the account may be the first attempt's, and the way on is signing in.
    void aTakenEmailAfterALostAnswerLeadsToSignIn() {
        TestEnv env(true);
        auto* account = openAccountStep(env, 1280);
        // The window has to be active for the focus check on "Sign in" at the end of the test.
        QVERIFY(env.showActive(1280, 800));
        fillAccount(account, QStringLiteral("bola@shop.test"));
        WindowInput::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        auto* business = AuthTest::shown<SignupBusinessForm>();
        QVERIFY(business);
        AuthTest::type(field(business, "businessName"), QStringLiteral("Bola"));
        AuthTest::type(field(business, "businessEmail"), QStringLiteral("info@bola.test"));
        AuthTest::type(field(business, "businessPhone"), QStringLiteral("08031234567"));
        AuthTest::type(field(business, "businessCategory"), QStringLiteral("Retail"));
        auto* create = AuthTest::child<PrimaryButton>(business, "createAccountButton");
        // Counts the stored users with this e-mail, adding 1 for each match. It reads the server's
        // state rather than the page, so it tells whether an account was made even when the answer
        // never arrived.
        const auto accounts = [&] {
            return env.server()->withState([](DemoState& s) {
                int n = 0;
                for (const DemoUser& u : s.users) n += u.email() == QLatin1String("bola@shop.test");
                return n;
            });
        };

        // The request is carried out and stored, and then its answer is dropped, so the app can't
        // know whether the account exists.
        ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"),
                                        QStringLiteral("/api/register"),
                                        ServerAnswers::Lost::Dropped);
        WindowInput::click(create);
        QVERIFY2(AuthTest::snackShows(SignupController::kMayBeCreatedTitle,
                                      SignupController::kMayBeCreated),
                 qPrintable(AuthTest::snackText()));
        // The second attempt must reach the server's real registration, which finds the e-mail
        // stored by the first and refuses it.
        env.server()->clearOverrides();
        // Proves that the first attempt was stored. Without that the second would simply succeed,
        // and the test would show nothing.
        QCOMPARE(accounts(), 1);

        WindowInput::click(create);
        // After an unclear outcome the button asks before it sends anything again.
        QVERIFY(waitUntil([] {
            auto* again = AuthTest::questionButton("confirmDialogConfirm");
            return again && again->text() == QLatin1String("Create again");
        }));
        WindowInput::click(AuthTest::questionButton("confirmDialogConfirm"));
        QVERIFY2(waitUntil([] {
                     return AuthTest::dialogNamed(QStringLiteral("accountMayExist")) != nullptr;
                 }),
                 qPrintable(AuthTest::snackText()));
        // One request for each attempt: the confirmed one was really sent, and the count of
        // accounts below shows that it added none.
        QCOMPARE(
            env.server()->requests(QStringLiteral("POST"), QStringLiteral("/api/register")).size(),
            2);
        QCOMPARE(accounts(), 1);
        const QStringList texts =
            AuthTest::dialogTexts(AuthTest::dialogNamed(QStringLiteral("accountMayExist")));
        // The title comes first and the body second. value() gives an empty string for a missing
        // entry, so a dialog with fewer texts fails the check instead of reading past the list.
        QCOMPARE(texts.value(0), QStringLiteral("Your account may already exist"));
        QVERIFY2(
            texts.value(1).startsWith(QStringLiteral("This e-mail already has an account: it may "
                                                     "have been created by your first attempt")),
            qPrintable(texts.value(1)));
        // The usual title for a refused sign-up must not appear, since this refusal may only mean
        // that the first attempt worked.
        QVERIFY2(Snackbar::latestTitle() != QLatin1String("Signup failed"),
                 qPrintable(AuthTest::snackText()));
        auto* signIn = AuthTest::questionButton("confirmDialogConfirm");
        QCOMPARE(signIn->text(), QStringLiteral("Sign in"));
        QVERIFY(signIn->hasFocus());
        WindowInput::click(signIn);
        QVERIFY(waitUntil(
            [] { return Navigator::instance().routeStack() == QStringList{QStringLiteral("/")}; }));
        QVERIFY(AuthTest::shown<LoginForm>());
    }

    // What the sign-up sends cannot be changed while it is on its way, on either step.
    void whatIsSentIsFrozenOnItsWay() {
        TestEnv env(true);
        AnswerGate gate;
        // The gate holds the answer back until release(), which keeps the sign-up on its way for
        // as long as the checks below need. The answer is an error, so the sign-up ends without
        // leaving its pages and the fields can be tried again.
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/register"),
                               gate.hold([](const DevRequest&, DemoState&) {
                                   return DevResponse::error(500, QStringLiteral("Not now."));
                               }));
        auto* account = openAccountStep(env, 900);
        QVERIFY(env.showActive(900, 800));
        fillAccount(account, QStringLiteral("bola@shop.test"));
        WindowInput::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
        auto* business = AuthTest::shown<SignupBusinessForm>();
        AuthTest::type(field(business, "businessName"), QStringLiteral("Bola"));
        AuthTest::type(field(business, "businessEmail"), QStringLiteral("info@bola.test"));
        AuthTest::type(field(business, "businessPhone"), QStringLiteral("08031234567"));
        AuthTest::type(field(business, "businessCategory"), QStringLiteral("Retail"));
        auto* create = AuthTest::child<PrimaryButton>(business, "createAccountButton");
        WindowInput::click(create);
        // Wait until the sign-up has begun before typing, or the keys could reach a field that is
        // not held yet.
        QVERIFY(waitUntil([&] { return !create->isPressable(); }));
        WindowInput::click(field(business, "businessName")->lineEdit());
        // The keys go to the window, not straight to the field, so they land wherever the click
        // left the focus, as a user's would.
        WindowInput::type(business->window(), QStringLiteral("zz"), 150);
        QCOMPARE(field(business, "businessName")->lineEdit()->text(), QStringLiteral("Bola"));
        // Back on the account step while it is on its way: its fields are held too.
        WindowInput::click(AuthTest::child<QToolButton>(business, "backArrow"));
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QLatin1String("/signupScreen"); }));
        // The account form was built before the sign-up was sent, so it has to follow the
        // controller's state and not just read it when it opens.
        WindowInput::click(field(account, "name")->lineEdit());
        WindowInput::type(account->window(), QStringLiteral("zz"), 150);
        QCOMPARE(field(account, "name")->lineEdit()->text(), QStringLiteral("Bola Ade"));
        gate.release();
        QVERIFY(waitUntil([&] { return !account->controller()->isSubmitting(); }));
        // The same field takes keys again once the sign-up has ended, which shows that the earlier
        // text stayed because the field was held and not because the keys went astray.
        WindowInput::click(field(account, "name")->lineEdit());
        // The click may put the cursor anywhere in the text; End moves it behind "Bola Ade", so
        // the typed "z" gives "Bola Adez".
        WindowInput::pressKey(account->window(), Qt::Key_End);
        WindowInput::type(account->window(), QStringLiteral("z"), 150);
        QCOMPARE(field(account, "name")->lineEdit()->text(), QStringLiteral("Bola Adez"));
    }

    // Each step opens with the focus in its first field, not on the step indicator or the back
    // arrow before it.
    void stepsOpenInTheirFirstField_data() {
        // One row for each layout, as each variant builds its own widgets and so has its own tab
        // order.
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("tablet") << 900;
        QTest::newRow("mobile") << 600;
    }
    void stepsOpenInTheirFirstField() {
        QFETCH(int, width);
        TestEnv env(true);
        auto* account = openAccountStep(env, width);
        QVERIFY(account);
        QWidget* window = account->window();
        // A widget has the keyboard focus only while its window is active, so hasFocus() would
        // stay false without this.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(waitUntil([&] { return field(account, "name")->lineEdit()->hasFocus(); }));
        // Needed to get past "Next"; it also moves the focus about, so the business step must set
        // its own when it opens.
        fillAccount(account, QStringLiteral("bola@shop.test"));
        auto* next = AuthTest::child<PrimaryButton>(account, "nextButton");
        WindowInput::click(next);
        auto* business = AuthTest::shown<SignupBusinessForm>();
        QVERIFY(business);
        QVERIFY(waitUntil([&] { return field(business, "businessName")->lineEdit()->hasFocus(); }));
    }

    // On the desktop the step indicator leads both ways: on from a valid account step, and back
    // from the business step.
    void desktopCrumbGoesBack() {
        TestEnv env(true);
        auto* account = openAccountStep(env, 1280);
        fillAccount(account, QStringLiteral("bola@shop.test"));
        AuthTest::click(AuthTest::child<QPushButton>(account, "businessCrumb"));
        auto* business = AuthTest::shown<SignupBusinessForm>();
        QVERIFY(business);
        // This layout has no back arrow at all, so the indicator is the way back within the page.
        QVERIFY(!business->findChild<QToolButton*>(QStringLiteral("backArrow")));
        AuthTest::click(AuthTest::child<QPushButton>(business, "accountCrumb"));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/signupScreen"));
    }

    void logInLinkEndsTheSignup_data() {
        QTest::addColumn<bool>("fromBusiness");
        QTest::newRow("account step") << false;
        QTest::newRow("business step") << true;
    }

    // Leaving through the link must end the sign-up from either step: the stack is cut back to the
    // login page and the controller is destroyed along with what was typed.
    void logInLinkEndsTheSignup() {
        QFETCH(bool, fromBusiness);
        TestEnv env(true);
        auto* account = openAccountStep(env, 1280);
        // Turns null by itself when the controller is deleted, so it can be checked after the
        // pages are gone without touching freed memory.
        QPointer<SignupController> controller(account->controller());
        QWidget* page = account;
        if (fromBusiness) {
            fillAccount(account, QStringLiteral("bola@shop.test"));
            AuthTest::click(AuthTest::child<PrimaryButton>(account, "nextButton"));
            page = AuthTest::shown<SignupBusinessForm>();
        }
        AuthTest::click(AuthTest::child<QPushButton>(page, "logInLink"));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/")});
        // Checked right after the click, so the controller must be gone by then and not at some
        // later turn of the event loop.
        QVERIFY(controller.isNull());
        Navigator::instance().toNamed(QStringLiteral("/signupScreen"));
        // A sign-up opened afterwards gets a new controller and starts empty, so nothing is
        // carried over from the one that was ended.
        QVERIFY(field(AuthTest::shown<SignupAccountForm>(), "name")->lineEdit()->text().isEmpty());
    }

    // Asking for the business step by its route, with no account step behind it, must lead to the
    // account step, as there are no account details to send yet.
    void businessStepByNameOpensTheAccountStep() {
        TestEnv env(true);
        AuthTest::openApp(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/bussinessAcc"));
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QLatin1String("/signupScreen"); }));
        // The account step takes the place of the business step: had it been pushed on top,
        // "/bussinessAcc" would still be in the stack and going back would open it.
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/signupScreen")});
        QVERIFY(AuthTest::shown<SignupAccountForm>());
    }
};

}  // namespace tst_signup_pages

// The test class is declared in this source file and uses Q_OBJECT, so the moc output has to be
// included here, after the class.
OVRA_TEST_MAIN(tst_signup_pages::TestSignupPages)
#include "tst_signup_pages.moc"

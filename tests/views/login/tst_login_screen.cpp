/*
 * Drives the sign-in page in a shown window against the environment's server, and checks its
 * layouts, input errors, password toggle, busy state, links and keyboard use. A test builds its
 * own TestEnv, opens the page through openSignIn and finds controls by object name, so renaming
 * one in the form breaks the lookups here. Where a sign-in has to stay under way, the refusal is
 * registered behind a gate before the button is pressed, the busy page is examined, and only then
 * is the gate released. Results that arrive later are awaited with waitUntil or snackShows; those
 * due as soon as a press returns are compared at once.
 */
#include "controllers/auth/login_controller.h"
#include "custom/layout/main_page_frame.h"
#include "dev_server.h"
#include "platform/widgets/focus_ring.h"
#include "support/answer_gate.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/login/auth_test_pages.h"
#include "views/login/widget/auth_check_box.h"
#include "views/login/widget/login_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

namespace tst_login_screen {

namespace {
// The routes and the session store have to be in place before the navigation, so openApp comes
// first. Replacing the whole stack leaves "/" alone on it, which the later stack comparisons rely
// on. The width decides which variant is built; the result is null when the page on top does not
// show a LoginForm, so callers that go on to use it can verify it first.
LoginForm* openSignIn(TestEnv& env, int width) {
    AuthTest::openApp(env, width);
    Navigator::instance().offAllNamed(QStringLiteral("/"));
    return AuthTest::shown<LoginForm>();
}

// The sign-in refused, its answer held until the test lets it go.
void holdRefusedSignIn(TestEnv& env, const AnswerGate& gate) {
    // Must be called before the button is pressed, as the override only serves requests that come
    // after it. Until gate.release() the page stays in its busy state, which gives a test time to
    // look at it or resize the window.
    env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/login"),
                           gate.hold([](const DevRequest&, DemoState&) {
                               // The snackbar checks compare this message word for word, so a
                               // change here has to be made in them too.
                               return DevResponse::error(
                                   401, QStringLiteral("Invalid email or password."));
                           }));
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. A failed QVERIFY or QCOMPARE returns from the function it stands in, so
// the lines after it may count on what it checked.
class TestLoginScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One width for each kind of layout. The two flags hold what differs between them: only the
    // desktop form carries its own sign-up link, and only the mobile one puts the
    // forgotten-password link below the check box. The kind travels as an int, and the test casts
    // the form's value the same way.
    void layoutsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("signUpLink");
        QTest::addColumn<bool>("forgotOnOwnRow");
        QTest::newRow("mobile") << 600 << int(AuthKit::Kind::Mobile) << false << true;
        QTest::newRow("tablet") << 900 << int(AuthKit::Kind::Tablet) << false << false;
        QTest::newRow("desktop") << 1280 << int(AuthKit::Kind::Desktop) << true << false;
    }

    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(int, kind);
        QFETCH(bool, signUpLink);
        QFETCH(bool, forgotOnOwnRow);
        TestEnv env(true);
        LoginForm* form = openSignIn(env, width);
        QVERIFY(form);
        QCOMPARE(int(form->kind()), kind);

        // First display: no error line, hidden password, unticked box, "Login".
        QVERIFY(!AuthTest::child<QLabel>(form, "emailError")->isVisible());
        QVERIFY(!AuthTest::child<QLabel>(form, "passwordError")->isVisible());
        QVERIFY(AuthTest::child<AuthTextField>(form, "passwordField")->obscure());
        QVERIFY(!AuthTest::child<AuthCheckBox>(form, "rememberMe")->isChecked());
        QCOMPARE(AuthTest::child<PrimaryButton>(form, "loginButton")->label(),
                 QStringLiteral("Login"));

        // Looked up with findChild rather than AuthTest::child, because a missing link is a valid
        // result here and child would log a warning. A link that is absent and one that is hidden
        // both count as not offered.
        auto* signUp = form->findChild<QPushButton*>(QStringLiteral("signUpLink"));
        QCOMPARE(signUp != nullptr && signUp->isVisible(), signUpLink);
        auto* forgot = AuthTest::child<QPushButton>(form, "forgotPasswordLink");
        auto* remember = AuthTest::child<AuthCheckBox>(form, "rememberMe");
        // Both edges are mapped to the form, so they can be compared even if the two controls have
        // different parents. With the check box ending at y = 300, a link starting at 308 is on
        // its own row, while one starting at 282 shares the row.
        const int forgotTop = forgot->mapTo(form, QPoint(0, 0)).y();
        const int rememberBottom = remember->mapTo(form, QPoint(0, remember->height())).y();
        QCOMPARE(forgotTop >= rememberBottom, forgotOnOwnRow);
        // The link's right edge is measured against the check box's left edge. On a form 480 wide
        // it must lie more than 160 further right, which a link placed at the start of the row
        // would miss unless it were itself that wide.
        if (forgotOnOwnRow) {
            // At the right of its own row.
            QVERIFY(forgot->mapTo(form, QPoint(forgot->width(), 0)).x() >
                    remember->mapTo(form, QPoint(0, 0)).x() + form->width() / 3);
        }
    }

    // Pressing with both fields empty must be stopped on the page: the snackbar and the two error
    // lines appear, and the server sees no request. Each error line then goes away on its own when
    // its field is edited.
    void emptyPressShowsErrorsUntilFixed() {
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        auto* emailError = AuthTest::child<QLabel>(form, "emailError");
        auto* passwordError = AuthTest::child<QLabel>(form, "passwordError");
        AuthTest::click(AuthTest::child<PrimaryButton>(form, "loginButton"));
        QVERIFY(AuthTest::snackShows(
            QStringLiteral("Hold on"),
            QStringLiteral("Please enter your email and password to continue.")));
        QVERIFY(emailError->isVisible());
        QCOMPARE(emailError->text(), QStringLiteral("Email is required"));
        QCOMPARE(passwordError->text(), QStringLiteral("Password is required"));
        QVERIFY(env.server()->requests().isEmpty());

        // A lone "a" is no valid address, yet it clears the e-mail error: the line answers to
        // something being typed, not to the address being right. The password error has to stay,
        // which shows that the two are cleared separately.
        AuthTest::type(AuthTest::child<AuthTextField>(form, "emailField"), QStringLiteral("a"));
        QVERIFY(!emailError->isVisible());
        QVERIFY(passwordError->isVisible());
        // Even a single space is enough to clear the password error.
        AuthTest::type(AuthTest::child<AuthTextField>(form, "passwordField"), QStringLiteral(" "));
        QVERIFY(!passwordError->isVisible());
    }

    void eyeShowsThePasswordWithoutLosingIt() {
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        auto* field = AuthTest::child<AuthTextField>(form, "passwordField");
        auto* eye = AuthTest::child<QToolButton>(form, "eyeButton");
        AuthTest::type(field, QStringLiteral("s3cret"));
        // The eye's icon is the button's text, so it is remembered and compared with the one after
        // the click; the test needs no knowledge of which glyph stands for which state.
        const QString hiddenIcon = eye->text();
        AuthTest::click(eye);
        QVERIFY(!field->obscure());
        QVERIFY(eye->text() != hiddenIcon);
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("s3cret"));
        AuthTest::click(eye);
        QVERIFY(field->obscure());
        // The controller's own text is checked as well as the field's, since it is the controller
        // that outlives a change of layout.
        QCOMPARE(form->controller()->passwordController()->text(), QStringLiteral("s3cret"));
    }

    // Holds a refused sign-in open to see the button busy, presses again meanwhile, then releases
    // the answer and counts the requests. The gate is what makes the busy state last long enough
    // to be checked without a race.
    void busyButtonRefusesPresses() {
        TestEnv env(true);
        AnswerGate gate;
        holdRefusedSignIn(env, gate);
        LoginForm* form = openSignIn(env, 1280);
        AuthTest::type(AuthTest::child<AuthTextField>(form, "emailField"), DemoState::kAdminEmail);
        AuthTest::type(AuthTest::child<AuthTextField>(form, "passwordField"),
                       QStringLiteral("nope"));
        // Ticked before the press so that the request body can be checked for the flag further
        // down.
        AuthTest::click(AuthTest::child<AuthCheckBox>(form, "rememberMe"));
        QVERIFY(form->controller()->rememberMe());
        auto* button = AuthTest::child<PrimaryButton>(form, "loginButton");
        AuthTest::click(button);
        QCOMPARE(button->label(), QStringLiteral("Logging in..."));
        QVERIFY(button->isLoading());
        QVERIFY(!button->isPressable());
        // A busy button refuses presses but keeps its normal fill, so it must not take on another
        // colour while loading.
        QCOMPARE(button->fillColor(), PrimaryButton::kDefaultColor);
        // A second press while the first answer is still held. Its effect is judged after the
        // release, where the request count must still be 1.
        QVERIFY(WindowInput::pressAnyway(button));
        gate.release();
        QVERIFY(AuthTest::snackShows(QStringLiteral("Login failed"),
                                     QStringLiteral("Invalid email or password.")));
        QCOMPARE(env.server()->requests().size(), 1);
        // The raw body is searched, so this matches compact JSON only; a space after the colon
        // would make it fail.
        QVERIFY(env.server()->requests().first().body.contains("\"rememberMe\":true"));
        QCOMPARE(button->label(), QStringLiteral("Login"));
        QVERIFY(button->isPressable());
    }

    // Goes through the page from typing to the home page, on the mobile layout. The address is
    // typed with two spaces before it and one after, and the sign-in must succeed all the same.
    void aCashierSignsInThroughThePage() {
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 600);
        AuthTest::type(AuthTest::child<AuthTextField>(form, "emailField"),
                       QStringLiteral("  cashier@ovra.test "));
        AuthTest::type(AuthTest::child<AuthTextField>(form, "passwordField"),
                       QStringLiteral("Ovra@2026"));
        AuthTest::click(AuthTest::child<PrimaryButton>(form, "loginButton"));
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QLatin1String("/pos"); }));
        // The home page replaces the sign-in page instead of being stacked on it, so going back
        // cannot lead to the sign-in form.
        QCOMPARE(Navigator::instance().routeStack(), QStringList{QStringLiteral("/pos")});
        QVERIFY(env.auth().isAuthenticated());
    }

    void linksStackTheirPageOnSignIn() {
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        AuthTest::click(AuthTest::child<QPushButton>(form, "forgotPasswordLink"));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/", "/forgot_password"}));
        Navigator::instance().goBack();
        // The form is fetched again after going back, which also lets pending layout passes run
        // before the click; the earlier pointer is not relied on.
        AuthTest::click(AuthTest::child<QPushButton>(AuthTest::shown<LoginForm>(), "signUpLink"));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/", "/signupScreen"}));
    }

    // Every page of the reset and of the sign-up has its way back to the sign-in page, which
    // then stands alone on the stack, in the wide and the narrow layouts.
    void everyResetAndSignUpPageLeadsToSignIn_data() {
        // Seven pages at two widths give fourteen rows, and the width is part of the row name to
        // keep the names distinct. The routes are pushed in order, so the last one is the page
        // under test and those before it are what the way back has to clear from the stack.
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("routes");  // opened in turn over the sign-in page
        QTest::addColumn<QString>("way");
        for (const int width : {1280, 600}) {
            const QByteArray w = QByteArray::number(width);
            QTest::addRow("forgot password, %s", w.constData())
                << width << QStringList{"/forgot_password"} << "signInLink";
            QTest::addRow("reset link sent, %s", w.constData())
                << width << QStringList{"/forgot_password", "/resetLinkSent"} << "signInLink";
            QTest::addRow("verify code, %s", w.constData())
                << width << QStringList{"/forgot_password", "/resetLinkSent", "/verify_reset_code"}
                << "signInLink";
            QTest::addRow("create password, %s", w.constData())
                << width
                << QStringList{"/forgot_password", "/verify_reset_code", "/create_password"}
                << "signInLink";
            // This page names its way back differently, as a button instead of a link, which is
            // why the object name is a column of its own.
            QTest::addRow("password created, %s", w.constData())
                << width << QStringList{"/password_created_page"} << "backToLoginButton";
            QTest::addRow("sign-up account, %s", w.constData())
                << width << QStringList{"/signupScreen"} << "logInLink";
            QTest::addRow("sign-up business, %s", w.constData())
                << width << QStringList{"/signupScreen", "/bussinessAcc"} << "logInLink";
        }
    }

    void everyResetAndSignUpPageLeadsToSignIn() {
        QFETCH(int, width);
        QFETCH(QStringList, routes);
        QFETCH(QString, way);
        TestEnv env(true);
        openSignIn(env, width);
        QVERIFY(env.showActive(width, 800));
        // The same arguments go to all the routes of a row, whether or not a page has a use for
        // them; this spares the table a column.
        const QVariantMap args{{QStringLiteral("email"), DemoState::kAdminEmail},
                               {QStringLiteral("code"), QStringLiteral("123456")}};
        for (const QString& route : routes) Navigator::instance().toNamed(route, args);
        AuthTest::settle();
        QCOMPARE(Navigator::instance().currentRoute(), routes.last());
        Layout* page = AuthTest::shownLayout();
        QVERIFY(page);
        // More than one button may bear the name within a page, so the visible one is taken; with
        // several visible, the last found wins. Null means the page offers no way back that a
        // person could see.
        QAbstractButton* link = nullptr;
        for (auto* candidate : page->currentWidget()->findChildren<QAbstractButton*>(way))
            if (candidate->isVisible()) link = candidate;
        QVERIFY2(link, "no way back to sign in");
        // Scrolled to, as a person would on a low window.
        if (auto* scroll =
                page->currentWidget()->findChild<QScrollArea*>(QStringLiteral("authScroll")))
            scroll->ensureWidgetVisible(link);
        AuthTest::settle();
        // Checked before the click, so that a link still cut off after scrolling fails here with a
        // clear cause and not later as a missing navigation.
        QVERIFY(WindowInput::wholeInView(link));
        WindowInput::click(link);
        // The whole stack is compared, not just the current route: after "/", "/forgot_password",
        // "/resetLinkSent" the click must leave "/" alone, not a second sign-in page on top of the
        // others.
        QVERIFY(waitUntil(
            [] { return Navigator::instance().routeStack() == QStringList{QStringLiteral("/")}; }));
        QVERIFY(AuthTest::shown<LoginForm>());
    }

    // A change of layout keeps the sign-in as it was: the typed text, the password's shown
    // state, "Remember Me", the error lines of an earlier press, and a sign-in on its way, which
    // the new layout shows as busy and neither forgets nor sends again.
    void anotherLayoutKeepsTheSignIn() {
        // Takes one sign-in through desktop, tablet and mobile. The first resize happens with an
        // error line showing, the second with a request under way, so both kinds of state have to
        // pass from one form to the next through the shared controller.
        TestEnv env(true);
        AnswerGate gate;
        holdRefusedSignIn(env, gate);
        LoginForm* form = openSignIn(env, 1280);
        QVERIFY(form);
        QVERIFY(env.showActive(1280, 800));
        QWidget* window = env.window();
        // A QPointer turns null if the controller is destroyed, so the comparison after the resize
        // fails cleanly instead of matching a new controller that happens to sit at the old
        // address.
        const QPointer<LoginController> controller = form->controller();
        WindowInput::click(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit());
        WindowInput::type(window, QStringLiteral("ada@shop.test"));
        // With the address filled in and the password empty, this press leaves just the password
        // error and sends nothing, so the request awaited later is the first and only one.
        WindowInput::click(AuthTest::child<PrimaryButton>(form, "loginButton"));
        QVERIFY(AuthTest::snackShows(
            QStringLiteral("Hold on"),
            QStringLiteral("Please enter your email and password to continue.")));
        WindowInput::click(AuthTest::child<QToolButton>(form, "eyeButton"));
        QVERIFY(waitUntil(
            [&] { return !AuthTest::child<AuthTextField>(form, "passwordField")->obscure(); }));
        WindowInput::click(AuthTest::child<AuthCheckBox>(form, "rememberMe"));
        QVERIFY(waitUntil([&] { return controller->rememberMe(); }));

        // Resizes and waits for a different form of the wanted kind, or returns null when the wait
        // runs out. The old form is held in a QPointer: while it lives it is told apart by
        // address, and once it is deleted the pointer is null and cannot be mistaken for the new
        // one. The caller must store the result in form, since widgets fetched from the old form
        // go with it.
        const auto newForm = [&](int width, AuthKit::Kind kind) -> LoginForm* {
            const QPointer<LoginForm> left = form;
            window->resize(width, 800);
            if (!waitUntil([&] {
                    auto* f = AuthTest::shown<LoginForm>();
                    return f && f != left.data() && f->kind() == kind;
                }))
                return nullptr;
            return AuthTest::shown<LoginForm>();
        };
        form = newForm(1000, AuthKit::Kind::Tablet);
        QVERIFY(form);
        QCOMPARE(form->controller(), controller.data());
        QCOMPARE(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit()->text(),
                 QStringLiteral("ada@shop.test"));
        QVERIFY(!AuthTest::child<AuthTextField>(form, "passwordField")->obscure());
        QVERIFY(AuthTest::child<AuthCheckBox>(form, "rememberMe")->isChecked());
        QVERIFY(!AuthTest::child<QLabel>(form, "emailError")->isVisible());
        auto* passwordError = AuthTest::child<QLabel>(form, "passwordError");
        QVERIFY(passwordError->isVisible());
        QCOMPARE(passwordError->text(), QStringLiteral("Password is required"));

        // The sign-in goes out; the window narrows while its answer is held.
        WindowInput::click(AuthTest::child<AuthTextField>(form, "passwordField")->lineEdit());
        WindowInput::type(window, QStringLiteral("nope"));
        // Typing clears the error line that was carried over, so the new form's field is wired to
        // the same state as the one it replaced.
        QVERIFY(!passwordError->isVisible());
        WindowInput::click(AuthTest::child<PrimaryButton>(form, "loginButton"));
        // The request must have reached the server before the window narrows; otherwise the resize
        // might come before the sign-in was under way.
        QVERIFY(waitUntil([&] { return env.server()->requests().size() == 1; }));
        form = newForm(600, AuthKit::Kind::Mobile);
        QVERIFY(form);
        // Fetched from the mobile form, which was built while the answer was held. Its busy label
        // can therefore only come from state kept outside the form, not from a press on this
        // button.
        auto* button = AuthTest::child<PrimaryButton>(form, "loginButton");
        QCOMPARE(button->label(), QStringLiteral("Logging in..."));
        QVERIFY(button->isLoading());
        QVERIFY(!button->isPressable());
        QVERIFY(WindowInput::pressAnyway(button));
        gate.release();
        QVERIFY(AuthTest::snackShows(QStringLiteral("Login failed"),
                                     QStringLiteral("Invalid email or password.")));
        // The button's recovery is awaited separately, because the snackbar appearing does not by
        // itself say that the button is ready again.
        QVERIFY(waitUntil([&] { return button->isPressable(); }));
        QCOMPARE(button->label(), QStringLiteral("Login"));
        QCOMPARE(env.server()->requests().size(), 1);
        QVERIFY(env.server()->requests().first().body.contains("\"rememberMe\":true"));
        // A refused sign-in leaves the password in the field, also in a form that was built after
        // it was typed.
        QCOMPARE(AuthTest::child<AuthTextField>(form, "passwordField")->lineEdit()->text(),
                 QStringLiteral("nope"));
    }

    // A person who types at once: the page starts with the e-mail field focused, so the address
    // lands in it; Tab, the password and Enter sign in. The home page then has the keyboard, not
    // the drawer's first row: an Enter there opens no other page.
    void typingAtOnceSignsInAndTheHomePageHasTheKeyboard_data() {
        // The home page depends on who signs in: the admin lands on the dashboard and the cashier
        // on the point of sale. The rows spread the two over the three layouts.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("home");
        QTest::newRow("mobile, admin")
            << 600 << QStringLiteral("admin@ovra.test") << QStringLiteral("/dashboard");
        QTest::newRow("tablet, cashier")
            << 900 << QStringLiteral("cashier@ovra.test") << QStringLiteral("/pos");
        QTest::newRow("desktop, admin")
            << 1280 << QStringLiteral("admin@ovra.test") << QStringLiteral("/dashboard");
    }
    void typingAtOnceSignsInAndTheHomePageHasTheKeyboard() {
        QFETCH(int, width);
        QFETCH(QString, email);
        QFETCH(QString, home);
        TestEnv env(true);
        LoginForm* form = openSignIn(env, width);
        QVERIFY(form);
        QWidget* window = form->window();
        // A widget has keyboard focus only while its window is active, so hasFocus and the keys
        // sent below depend on this wait.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit* emailField = AuthTest::child<AuthTextField>(form, "emailField")->lineEdit();
        // No click comes before this: the field has to get the focus by itself when the page
        // opens.
        QVERIFY(waitUntil([&] { return emailField->hasFocus(); }));
        WindowInput::type(window, email);
        QCOMPARE(emailField->text(), email);
        WindowInput::pressKey(window, Qt::Key_Tab);
        WindowInput::type(window, QStringLiteral("Ovra@2026"));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return Navigator::instance().currentRoute() == home; }));
        // The page may hold several frames, of which hidden ones do not count; the visible one is
        // taken, and its content area is where the focus must end up.
        MainPageFrame* frame = nullptr;
        for (MainPageFrame* shown :
             Navigator::instance().currentPage()->findChildren<MainPageFrame*>())
            if (shown->isVisible()) frame = shown;
        QVERIFY(frame);
        QVERIFY(waitUntil([&] {
            QWidget* focused = QApplication::focusWidget();
            return focused && frame->content()->isAncestorOf(focused);
        }));
        // If the focus were on a drawer row, this Enter would open another page and the stack
        // would no longer be the home page alone.
        WindowInput::pressKey(window, Qt::Key_Return);
        AuthTest::settle();
        QCOMPARE(Navigator::instance().routeStack(), QStringList{home});
    }

    // Enter in the password field signs in as "Login" does, and presses a focused button.
    void enterSignsInAndPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("password field") << QStringLiteral("passwordField");
        QTest::newRow("focused Login") << QStringLiteral("loginButton");
    }
    // Both rows fill in the same fields and end with the same Enter; they differ only in where the
    // focus is at that moment. The first row stays in the password field, the second goes on by
    // Tab to the button.
    void enterSignsInAndPressesTheFocusedButton() {
        QFETCH(QString, from);
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        QWidget* window = form->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        WindowInput::click(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit());
        WindowInput::type(window, QStringLiteral("cashier@ovra.test"));
        WindowInput::pressKey(window, Qt::Key_Tab);
        QVERIFY(AuthTest::child<AuthTextField>(form, "passwordField")->lineEdit()->hasFocus());
        WindowInput::type(window, QStringLiteral("Ovra@2026"));
        if (from == QLatin1String("loginButton"))
            QVERIFY(WindowInput::tabTo(AuthTest::child<PrimaryButton>(form, "loginButton")));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QLatin1String("/pos"); }));
        // Only requests to the login path are counted, adding 1 for each match, so whatever the
        // home page asks for after the sign-in does not disturb the result. A single Enter must
        // not send two sign-ins, for instance one from the field and one from the button.
        qsizetype signIns = 0;
        for (const auto& request : env.server()->requests())
            signIns += request.path == QLatin1String("/api/login");
        QCOMPARE(signIns, 1);
    }

    // Enter on a focused link opens its page; on the check box it signs nobody in and ticks
    // nothing (Space ticks it).
    void enterOnOtherControls() {
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        QWidget* window = form->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* remember = AuthTest::child<AuthCheckBox>(form, "rememberMe");
        // Gives the Tab presses a known starting point ahead of the check box.
        WindowInput::click(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit());
        QVERIFY(WindowInput::tabTo(remember));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(!remember->isChecked());
        WindowInput::pressKey(window, Qt::Key_Space);
        QVERIFY(remember->isChecked());
        QVERIFY(form->controller()->rememberMe());
        QVERIFY(WindowInput::tabTo(AuthTest::child<QPushButton>(form, "forgotPasswordLink")));
        // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return. The other
        // tests press Key_Return, so this covers the second key.
        WindowInput::pressKey(window, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/", "/forgot_password"}));
        QVERIFY(env.server()->requests().isEmpty());
    }

    // The focus shows on the check box and the sign-in button when Tab reaches them, and not
    // after a click.
    void keyboardFocusShows_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("Remember Me") << QStringLiteral("rememberMe");
        QTest::newRow("Login") << QStringLiteral("loginButton");
        QTest::newRow("Forgot Password") << QStringLiteral("forgotPasswordLink");
        QTest::newRow("Sign up") << QStringLiteral("signUpLink");
    }
    void keyboardFocusShows() {
        QFETCH(QString, control);
        TestEnv env(true);
        LoginForm* form = openSignIn(env, 1280);
        QWidget* window = form->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* target = AuthTest::child<QAbstractButton>(form, control);
        // Taken before the control has been focused, as the reference for both comparisons below:
        // the picture must differ with the focus on it and match again, pixel for pixel, once the
        // focus has left.
        const QImage plain = target->grab().toImage();
        WindowInput::click(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit());
        QVERIFY(WindowInput::tabTo(target));
        keepRender(target->parentWidget(), QStringLiteral("login-focus-") + control);
        QVERIFY(FocusRing::shownOver(target));
        QVERIFY(target->grab().toImage() != plain);
        // Leaving it takes the ring away.
        WindowInput::click(AuthTest::child<AuthTextField>(form, "emailField")->lineEdit());
        // Clicking into the e-mail field moves the focus there, and the ring must go with it at
        // once, as nothing is awaited here.
        QVERIFY(!FocusRing::shownOver(target));
        QCOMPARE(target->grab().toImage(), plain);
    }
};

}  // namespace tst_login_screen

// The test class carries Q_OBJECT inside a .cpp file, so its moc output is included right after
// this line; without it the class's meta-object code would be missing at link time.
OVRA_TEST_MAIN(tst_login_screen::TestLoginScreen)
#include "tst_login_screen.moc"

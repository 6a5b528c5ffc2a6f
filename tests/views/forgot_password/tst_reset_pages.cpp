/*
 * Walks the password reset from asking for a code to signing in with the new password, driving
 * real widgets against a development server whose state and request log the tests read directly.
 * Page tests build a TestEnv, open the app at a given width, move by Navigator routes and find
 * widgets by object name; two tests exercise the code boxes on their own. Results are checked in
 * three places: what the page shows, the route stack, and what the server stored or was sent.
 * Navigator, Snackbar, the clipboard and the console log are shared by the whole process, so a
 * test sets what it needs before reading them. Where countdown ticks matter, they are made by
 * calling _onOtpTick by hand.
 */
#include "controllers/auth/login_controller.h"
#include "dev_server.h"
#include "support/answer_gate.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/forgot_password/widget/create_password_form.h"
#include "views/forgot_password/widget/forgot_password_form.h"
#include "views/forgot_password/widget/otp_boxes.h"
#include "views/forgot_password/widget/password_created_form.h"
#include "views/forgot_password/widget/reset_link_sent_form.h"
#include "views/forgot_password/widget/rule_row.h"
#include "views/forgot_password/widget/verify_reset_code_form.h"
#include "views/login/auth_test_pages.h"
#include "views/login/widget/login_form.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace tst_reset_pages {

namespace {
// Everything the program writes to the debug console while a test runs.
QStringList g_log;
// Has to be a plain function, because qInstallMessageHandler takes a function pointer and a
// capturing lambda does not convert to one; that is why the log is a global. While it is
// installed, messages land in g_log and are not printed.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_log << message;
}

// Reads the code from the server's own state, the way the person would read it from the e-mail. An
// address without a code gives an empty string, so callers check the size or emptiness before
// using it.
QString resetCode(TestEnv& env, const QString& email) {
    return env.server()->withState([&](DemoState& s) { return s.auth.resetCodes.value(email); });
}

// Gives one character per box, with an underscore for an empty one, so the place of a gap stays
// visible. Boxes holding 1, 2, nothing, 4, 5, 6 read "12_456", while the text bound to them is
// "12456".
QString boxesText(OtpBoxes* boxes) {
    QString text;
    for (int i = 0; i < boxes->length(); ++i)
        text += boxes->box(i)->text().isEmpty() ? QStringLiteral("_") : boxes->box(i)->text();
    return text;
}

// Index of the box with keyboard focus, or -1 when focus is elsewhere. QWidget::hasFocus is true
// only in the active window, so the window must be active before this means anything.
int focusedBox(OtpBoxes* boxes) {
    for (int i = 0; i < boxes->length(); ++i)
        if (boxes->box(i)->hasFocus()) return i;
    return -1;
}

// The cast makes the count an int, the same type as the plain numbers QCOMPARE holds it against.
int posts(TestEnv& env, const QString& path) {
    return int(env.server()->requests(QStringLiteral("POST"), path).size());
}

// The question asked before a request whose answer was lost goes again, when it is on top.
QPushButton* keepButton() {
    // The question about a possibly changed password uses the same object name for its own "Stay
    // here" button, so the name alone does not tell the two apart; the text does. Null means the
    // question is not up yet, which lets waitUntil poll this function.
    QPushButton* keep = AuthTest::questionButton("confirmDialogCancel");
    return keep && keep->text() == QLatin1String("Don't send") ? keep : nullptr;
}

// The code page for the admin's address, in the test's active window 1280 wide.
VerifyResetCodeForm* openCodePage(TestEnv& env) {
    // Returns null when the window does not become active, since QVERIFY cannot be used in a
    // function that returns a value. Callers must therefore check the result before touching the
    // page.
    AuthTest::openApp(env, 1280);
    if (!env.showActive(1280, 800)) return nullptr;
    Navigator::instance().offAllNamed(
        QStringLiteral("/verify_reset_code"),
        QVariantMap{{QStringLiteral("email"), DemoState::kAdminEmail}});
    return AuthTest::shown<VerifyResetCodeForm>();
}

// Reads the rows rule0 to rule4 in order. The samples used in this file fit row 1 wanting an
// uppercase letter, row 2 a lowercase one and row 3 a digit: "n3w" meets rows 2 and 3, "Abcdefg"
// rows 1 and 2.
QList<bool> rulesOf(CreatePasswordForm* form) {
    QList<bool> met;
    for (int i = 0; i < 5; ++i)
        met << AuthTest::child<RuleRow>(form, QStringLiteral("rule%1").arg(i))->isMet();
    return met;
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name, read there with QFETCH. The class has no fields, so a test builds
// its surroundings as locals and their order of declaration decides the order of teardown.
class TestResetPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one user through the whole reset without a break, so each step depends on the one
    // before. A failure early on ends the test, and later checks are not reached.
    void theWholeResetRoad() {
        g_log.clear();
        // Installed before TestEnv is built, so that messages from start-up are searched for
        // secrets too.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        // A failing QVERIFY returns from the test at once; the guard still puts the previous
        // handler back, otherwise later tests would lose their console output to g_log.
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        const QString email = DemoState::kAdminEmail;
        AuthTest::openApp(env, 1280);
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/"));
        // Something must be left in the sign-in field here, or the check that the next page starts
        // with an empty address would prove nothing.
        AuthTest::type(AuthTest::child<AuthTextField>(AuthTest::shown<LoginForm>(), "emailField"),
                       QStringLiteral("typed@x.y"));
        AuthTest::click(
            AuthTest::child<QPushButton>(AuthTest::shown<LoginForm>(), "forgotPasswordLink"));

        // Forgot password: a new controller, an empty field.
        auto* forgot = AuthTest::shown<ForgotPasswordForm>();
        QVERIFY(forgot);
        auto* emailField = AuthTest::child<AuthTextField>(forgot, "emailField");
        auto* send = AuthTest::child<PrimaryButton>(forgot, "sendLinkButton");
        QVERIFY(emailField->lineEdit()->text().isEmpty());
        QCOMPARE(send->label(), QStringLiteral("Send link"));
        // An empty address is refused on the page itself: a message appears and the route stays
        // where it was.
        AuthTest::click(send);
        QVERIFY(AuthTest::snackShows(QStringLiteral("Missing email"),
                                     QStringLiteral("Please enter your email address.")));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/forgot_password"));

        AuthTest::type(emailField, email);
        AuthTest::click(send);
        // While the request is out, the button shows it by its label and by not being pressable.
        // isLoading stays false, so swapping the text for a loading display would fail here.
        QCOMPARE(send->label(), QStringLiteral("Sending..."));
        QVERIFY(!send->isPressable());
        QVERIFY(!send->isLoading());
        QVERIFY(waitUntil([&] { return nav.currentRoute() == QLatin1String("/resetLinkSent"); }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Code sent"));
        // Kept although a resend follows, because the search of the console at the end covers this
        // code as well as the later one.
        const QString firstCode = resetCode(env, email);
        QCOMPARE(firstCode.size(), 6);

        // Reset link sent, then the code page.
        auto* sent = AuthTest::shown<ResetLinkSentForm>();
        QVERIFY(AuthTest::child<QLabel>(sent, "resetLinkMessage")->text().contains(email));
        AuthTest::click(AuthTest::child<PrimaryButton>(sent, "enterCodeButton"));
        // Each page is put on top of the one before, so the full road is on the stack at this
        // point. The successful reset further down has to cut it back to the sign-in page.
        QCOMPARE(nav.routeStack(),
                 (QStringList{"/", "/forgot_password", "/resetLinkSent", "/verify_reset_code"}));
        auto* verify = AuthTest::shown<VerifyResetCodeForm>();
        LoginController* c = verify->controller();
        // The countdown does not run as soon as the page object exists, so the test waits for it
        // before reading the label.
        QVERIFY(waitUntil([&] { return c->isOtpTimerRunning(); }));
        QCOMPARE(c->emailController()->text(), email);
        auto* countdown = AuthTest::child<QLabel>(verify, "resendCountdown");
        auto* resend = AuthTest::child<QPushButton>(verify, "resendLink");
        QCOMPARE(countdown->text(), QStringLiteral("Resend code in 60s"));
        QVERIFY(countdown->isVisible());
        QVERIFY(!resend->isVisible());

        // Sixty seconds later a new code may be asked for.
        QCOMPARE(c->otpTimer()->interval(), 1000);
        for (int i = 0; i < 59; ++i) c->_onOtpTick();
        QCOMPARE(countdown->text(), QStringLiteral("Resend code in 1s"));
        c->_onOtpTick();
        QVERIFY(resend->isVisible());
        QVERIFY(!countdown->isVisible());
        AuthTest::click(resend);
        QVERIFY(AuthTest::snackShows(QStringLiteral("Code resent"),
                                     QStringLiteral("A reset code has been sent to your email.")));
        QVERIFY(countdown->isVisible());
        QCOMPARE(countdown->text(), QStringLiteral("Resend code in 60s"));
        // Read again after the resend, since the code to enter must be the one the server holds
        // now, whether or not it equals the first.
        const QString code = resetCode(env, email);

        // Paste the code into the first box: it fills the six boxes and verifies by itself.
        QApplication::clipboard()->setText(QStringLiteral(" ") + code.left(3) +
                                           QStringLiteral("-") + code.mid(3));
        OtpBoxes* boxes = verify->boxes();
        boxes->box(0)->setFocus();
        QTest::keySequence(boxes->box(0), QKeySequence::Paste);
        QCOMPARE(boxesText(boxes), code);
        QVERIFY(waitUntil([&] { return nav.currentRoute() == QLatin1String("/create_password"); }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Verified"));

        // The new password, rule by rule.
        auto* create = AuthTest::shown<CreatePasswordForm>();
        auto* password = AuthTest::child<AuthTextField>(create, "newPasswordField");
        QCOMPARE(rulesOf(create), (QList<bool>{false, false, false, false, false}));
        AuthTest::type(password, QStringLiteral("n3w"));
        QCOMPARE(rulesOf(create), (QList<bool>{false, false, true, true, false}));
        // Typing adds to what the field holds, which makes it "n3wPass!": eight characters, with
        // every row met.
        AuthTest::type(password, QStringLiteral("Pass!"));
        QCOMPARE(rulesOf(create), (QList<bool>{true, true, true, true, true}));
        // Leaves "n3wPass", seven characters and no punctuation mark. Rows 0 and 4 fall back
        // together, and the other three keep their state.
        QTest::keyClick(password->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(rulesOf(create), (QList<bool>{false, true, true, true, false}));
        // The field now reads "n3wPass!x", the password used for signing in below and looked for
        // in the console log.
        AuthTest::type(password, QStringLiteral("!x"));
        AuthTest::click(AuthTest::child<PrimaryButton>(create, "createPasswordButton"));
        // Success goes straight to the sign-in page and clears the stack; it does not pass through
        // the confirmation page, which is why the next step opens that page by its route.
        QVERIFY(waitUntil([&] { return nav.routeStack() == QStringList{QStringLiteral("/")}; }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Password updated"));

        // The confirmation page leads back to sign-in, where only the new password works.
        nav.offAllNamed(QStringLiteral("/password_created_page"));
        auto* created = AuthTest::shown<PasswordCreatedForm>();
        QVERIFY(created);
        AuthTest::click(AuthTest::child<PrimaryButton>(created, "backToLoginButton"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/")});
        LoginForm* signIn = AuthTest::shown<LoginForm>();
        AuthTest::type(AuthTest::child<AuthTextField>(signIn, "emailField"), email);
        AuthTest::type(AuthTest::child<AuthTextField>(signIn, "passwordField"),
                       QStringLiteral("n3wPass!x"));
        AuthTest::click(AuthTest::child<PrimaryButton>(signIn, "loginButton"));
        QVERIFY2(waitUntil([&] { return nav.currentRoute() == QLatin1String("/dashboard"); }),
                 qPrintable(AuthTest::snackText()));

        // Neither the codes, the passwords nor the token reached the console.
        const QString token = env.auth().token().value_or(QStringLiteral("no token"));
        // With nothing captured the loop below would pass without having looked at a single line.
        QVERIFY(!g_log.isEmpty());
        for (const QString& line : std::as_const(g_log)) {
            for (const QString& secret : {firstCode, code, QStringLiteral("n3wPass!x"), token})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    // "Send link" whose answer was lost, pressed again: "Don't send" keeps the code that may have
    // come and goes on to the page where it is entered, where it carries the reset on.
    void dontSendGoesOnToTheCodePage_data() {
        // Both rows expect the same behaviour. Dropped or turned into a redirect, the answer
        // leaves the client unable to tell whether the server acted on the request.
        QTest::addColumn<ServerAnswers::Lost>("lost");
        QTest::newRow("dropped") << ServerAnswers::Lost::Dropped;
        QTest::newRow("303") << ServerAnswers::Lost::Redirected;
    }

    void dontSendGoesOnToTheCodePage() {
        QFETCH(ServerAnswers::Lost, lost);
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        const QString email = DemoState::kAdminEmail;
        AuthTest::openApp(env, 1280);
        // The input below goes through the window to whatever has focus, so the window has to be
        // active first.
        QVERIFY(env.showActive(1280, 800));
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/"));
        nav.toNamed(QStringLiteral("/forgot_password"));
        auto* forgot = AuthTest::shown<ForgotPasswordForm>();
        QVERIFY(forgot);
        QWidget* window = forgot->window();
        WindowInput::click(AuthTest::child<AuthTextField>(forgot, "emailField")->lineEdit());
        WindowInput::type(window, email, 150);
        auto* send = AuthTest::child<PrimaryButton>(forgot, "sendLinkButton");

        // Set up before the press: the server does its work and stores the code, and only the
        // answer goes missing. The six-character code read further down proves the storing.
        ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"),
                                        QStringLiteral("/api/forgot-password"), lost);
        WindowInput::click(send);
        QVERIFY2(AuthTest::snackShows(
                     LoginController::kNoAnswerTitle,
                     QStringLiteral("The code may have been sent. Check your e-mail before asking "
                                    "for another.")),
                 qPrintable(AuthTest::snackText()));
        // Lifted before the second press, so that a request sent by mistake would be answered in
        // the normal way and show up as a second POST or a replaced code.
        env.server()->clearOverrides();
        const QString code = resetCode(env, email);
        QCOMPARE(code.size(), 6);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/forgot_password"));

        // After an unanswered request the same button no longer sends at once; it brings up the
        // question first.
        WindowInput::click(send);
        QVERIFY(waitUntil([] { return keepButton() != nullptr; }));
        WindowInput::click(keepButton());
        QVERIFY(
            waitUntil([&] { return nav.currentRoute() == QLatin1String("/verify_reset_code"); }));
        // The address travels to the code page as a route argument, which is where the subtitle
        // checked below gets it from.
        QCOMPARE(nav.arguments().toMap().value(QStringLiteral("email")).toString(), email);
        // Still one request: declining the question moves on without asking the server for
        // anything.
        QCOMPARE(posts(env, QStringLiteral("/api/forgot-password")), 1);
        QCOMPARE(resetCode(env, email), code);  // not replaced by another

        auto* verify = AuthTest::shown<VerifyResetCodeForm>();
        QVERIFY(verify);
        QCOMPARE(AuthTest::child<QLabel>(verify, "verifySubtitle")->text(),
                 QStringLiteral("Enter the code sent to ") + email);
        WindowInput::click(verify->boxes()->box(0));
        // Only the first box is clicked. Each digit moves the focus on to the next box, and the
        // sixth starts the check without a press of the button.
        WindowInput::type(window, code, 150);
        QVERIFY2(waitUntil([&] { return nav.currentRoute() == QLatin1String("/create_password"); }),
                 qPrintable(AuthTest::snackText()));
    }

    // "Create Password" whose answer was lost after the server set it, pressed again: "Don't send"
    // leaves the page its way out; "Send again" sends the password as the field now holds it,
    // once, and its refusal (the code was used by the first one) is read in the light of the
    // first: the password may be set already, and the way on is signing in, from the question or
    // from the page.
    void aNewPasswordRefusedAfterALostAnswer_data() {
        // Both rows run the same steps up to the last question; the flag only picks which way out
        // of it is taken.
        QTest::addColumn<bool>("signInFromQuestion");
        QTest::newRow("sign in from the question") << true;
        QTest::newRow("stay, then the page's link") << false;
    }

    void aNewPasswordRefusedAfterALostAnswer() {
        QFETCH(bool, signInFromQuestion);
        TestEnv env(true);
        const QString email = DemoState::kAdminEmail;
        // Puts the code straight into the server's state. It matches the one handed to the page as
        // an argument, so the test can start at the new password without asking for a code or
        // checking it.
        env.server()->withState([&](DemoState& s) {
            s.auth.resetCodes.insert(email, QStringLiteral("123456"));
            return 0;
        });
        AuthTest::openApp(env, 1280);
        QVERIFY(env.showActive(1280, 800));
        Navigator& nav = Navigator::instance();
        // Three pages are stacked on purpose, so that ending with only "/" shows the stack was
        // really cleared.
        nav.offAllNamed(QStringLiteral("/"));
        nav.toNamed(QStringLiteral("/forgot_password"));
        nav.toNamed(QStringLiteral("/create_password"),
                    QVariantMap{{QStringLiteral("email"), email},
                                {QStringLiteral("code"), QStringLiteral("123456")}});
        auto* create = AuthTest::shown<CreatePasswordForm>();
        QVERIFY(create);
        auto* password = AuthTest::child<AuthTextField>(create, "newPasswordField");
        auto* button = AuthTest::child<PrimaryButton>(create, "createPasswordButton");
        AuthTest::type(password, QStringLiteral("N3w!Passw0rd"));
        // Asks the server for the password it holds now, so it can be compared before and after
        // the second request. The user is dereferenced without a check, so the address must belong
        // to an existing account.
        const auto storedPassword = [&] {
            return env.server()->withState(
                [&](DemoState& s) { return s.userByEmail(email)->password; });
        };

        ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"),
                                        QStringLiteral("/api/reset-password"),
                                        ServerAnswers::Lost::Dropped);
        WindowInput::click(button);
        QVERIFY2(AuthTest::snackShows(
                     LoginController::kNoAnswerTitle,
                     QStringLiteral("Your new password may have been saved. Try logging in with it "
                                    "before sending it again.")),
                 qPrintable(AuthTest::snackText()));
        env.server()->clearOverrides();
        // The password was saved although the page never heard back; the rest of the test rests on
        // this.
        QCOMPARE(storedPassword(), QStringLiteral("N3w!Passw0rd"));

        WindowInput::click(button);
        QVERIFY(waitUntil([] { return keepButton() != nullptr; }));
        WindowInput::click(keepButton());
        // Waits for the dialog to close and the button to come back before counting. Counting
        // earlier could miss a request that was still on its way out.
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && button->isPressable(); }));
        QCOMPARE(posts(env, QStringLiteral("/api/reset-password")), 1);

        // A different password from the first, so that the body of the second request shows
        // whether it was built from the field or from a copy kept since the first press.
        AuthTest::replaceText(password, QStringLiteral("An0ther!Pass"));
        WindowInput::click(button);
        QVERIFY(waitUntil([] { return keepButton() != nullptr; }));
        WindowInput::click(AuthTest::questionButton("confirmDialogConfirm"));
        // The first request used up the code, so the server refuses the second. After a lost
        // answer that refusal brings up this question, not the plain failure message that is ruled
        // out below.
        QVERIFY2(waitUntil([] {
                     return AuthTest::dialogNamed(QStringLiteral("passwordMayBeChanged")) !=
                            nullptr;
                 }),
                 qPrintable(AuthTest::snackText()));
        const auto log =
            env.server()->requests(QStringLiteral("POST"), QStringLiteral("/api/reset-password"));
        // The declined press added nothing: the two entries are the lost request and the confirmed
        // one, and log[1] is the later of them.
        QCOMPARE(log.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(log[1].body)
                     .object()
                     .value(QStringLiteral("password"))
                     .toString(),
                 QStringLiteral("An0ther!Pass"));
        QWidget* question = AuthTest::dialogNamed(QStringLiteral("passwordMayBeChanged"));
        const QStringList texts = AuthTest::dialogTexts(question);
        QCOMPARE(texts.value(0), QStringLiteral("The code may have been used"));
        QVERIFY2(texts.value(1).startsWith(QStringLiteral(
                     "Your password may already have been changed: sign in with the new one")),
                 qPrintable(texts.value(1)));
        QVERIFY2(Snackbar::latestTitle() != QLatin1String("Reset failed"),
                 qPrintable(AuthTest::snackText()));
        auto* signIn = AuthTest::questionButton("confirmDialogConfirm");
        QCOMPARE(signIn->text(), QStringLiteral("Sign in"));
        // The keyboard starts on the way forward, not on staying.
        QVERIFY(signIn->hasFocus());
        QCOMPARE(AuthTest::questionButton("confirmDialogCancel")->text(),
                 QStringLiteral("Stay here"));

        if (signInFromQuestion) {
            WindowInput::click(signIn);
        } else {
            WindowInput::click(AuthTest::questionButton("confirmDialogCancel"));
            // Staying closes the question and leaves the page as it was, so the page's own sign-in
            // link has to offer the same way on.
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
            QCOMPARE(nav.currentRoute(), QStringLiteral("/create_password"));
            WindowInput::click(AuthTest::child<QPushButton>(create, "signInLink"));
        }
        QVERIFY(waitUntil([&] { return nav.routeStack() == QStringList{QStringLiteral("/")}; }));
        QVERIFY(AuthTest::shown<LoginForm>());
        // The first password is the one set.
        QCOMPARE(storedPassword(), QStringLiteral("N3w!Passw0rd"));
    }

    // What a request of the reset sends cannot be changed while it is on its way.
    void whatIsSentIsFrozenOnItsWay_data() {
        // The rows name two routes that share one test body; the route decides which field, button
        // and text are used.
        QTest::addColumn<QString>("route");
        QTest::newRow("the address asked for") << "/forgot_password";
        QTest::newRow("the new password") << "/create_password";
    }

    void whatIsSentIsFrozenOnItsWay() {
        QFETCH(QString, route);
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        AnswerGate gate;
        // One pattern with two alternatives covers both endpoints, so the same held answer serves
        // either row.
        env.server()->override(QStringLiteral("POST"),
                               QStringLiteral("/api/(forgot-password|reset-password)"),
                               gate.hold([](const DevRequest&, DemoState&) {
                                   // A refusal keeps the page where it is. A success would move to
                                   // another page, and the field could not be tried again after
                                   // the answer.
                                   return DevResponse::error(422, QStringLiteral("Not now."));
                               }));
        AuthTest::openApp(env, 1280);
        QVERIFY(env.showActive(1280, 800));
        Navigator::instance().offAllNamed(QStringLiteral("/"));
        Navigator::instance().toNamed(
            route, QVariantMap{{QStringLiteral("email"), DemoState::kAdminEmail},
                               {QStringLiteral("code"), QStringLiteral("123456")}});
        // Taken as a plain QWidget because the two routes show forms of different types; the
        // children are found by name.
        QWidget* page = AuthTest::shownLayout()->currentWidget();
        const bool forgot = route == QLatin1String("/forgot_password");
        auto* field =
            AuthTest::child<AuthTextField>(page, forgot ? "emailField" : "newPasswordField");
        auto* button = AuthTest::child<PrimaryButton>(
            page, forgot ? "sendLinkButton" : "createPasswordButton");
        const QString typed =
            forgot ? QString(DemoState::kAdminEmail) : QStringLiteral("N3w!Passw0rd");
        // Replaces instead of adding, so the field holds exactly this text even if the page filled
        // something in from its arguments.
        AuthTest::replaceText(field, typed);
        WindowInput::click(button);
        // The field need only hold still once the request has started, and the button turning
        // unpressable marks that moment.
        QVERIFY(waitUntil([&] { return !button->isPressable(); }));
        WindowInput::click(field->lineEdit());
        // Two letters and one deletion cannot cancel out. If all the input were taken, one "z"
        // would stay behind; if only Backspace worked, the last character would be missing.
        WindowInput::type(page->window(), QStringLiteral("zz"), 150);
        WindowInput::pressKey(page->window(), Qt::Key_Backspace);
        QCOMPARE(field->lineEdit()->text(), typed);
        gate.release();
        QVERIFY(waitUntil([&] { return button->isPressable(); }));
        WindowInput::click(field->lineEdit());
        // A click puts the caret wherever the pointer lands, so End is needed for the "z" to come
        // last as expected.
        WindowInput::pressKey(page->window(), Qt::Key_End);
        WindowInput::type(page->window(), QStringLiteral("z"), 150);
        QCOMPARE(field->lineEdit()->text(), typed + QStringLiteral("z"));
    }

    // The code boxes hold still while their code is checked, as a person types, deletes and
    // pastes, also in the boxes of another layout the window narrows to meanwhile: what is sent
    // is what shows. A code shown again at another width is not sent again; the boxes then take
    // input as before.
    void theCodeHoldsStillWhileItIsChecked() {
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        AnswerGate gate;
        const QString route = QStringLiteral("/api/verify-reset-code");
        env.server()->override(
            QStringLiteral("POST"), route, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::error(422, QStringLiteral("Invalid or expired reset code."));
            }));
        // The window stays the same while changes of width replace the page inside it. Keys are
        // therefore sent to the window, and the page, its boxes and its button are looked up
        // afresh after each resize.
        QWidget* window = env.window();
        auto* page = openCodePage(env);
        QVERIFY(page);
        LoginController* c = page->controller();
        // Lists the codes in the order the server received them. Comparing the whole list catches
        // a wrong code and a repeated one at the same time.
        const auto codesSent = [&] {
            QStringList codes;
            for (const auto& r : env.server()->requests(QStringLiteral("POST"), route))
                codes << QJsonDocument::fromJson(r.body)
                             .object()
                             .value(QStringLiteral("code"))
                             .toString();
            return codes;
        };

        WindowInput::click(page->boxes()->box(0));
        WindowInput::type(window, QStringLiteral("352781"));  // the sixth digit sends it
        QVERIFY(waitUntil([&] { return codesSent() == QStringList{QStringLiteral("352781")}; }));
        auto* button = AuthTest::child<PrimaryButton>(page, "verifyButton");
        QCOMPARE(button->label(), QStringLiteral("Verifying..."));
        // Tries the first and the last box with both a deletion and a digit. Had either been
        // taken, the code would no longer read 352781.
        for (int box : {0, 5}) {
            WindowInput::click(page->boxes()->box(box));
            WindowInput::pressKey(window, Qt::Key_Backspace);
            WindowInput::type(window, QStringLiteral("0"));
        }
        // Differs from the sent code in its first and last digits, so a paste that got through
        // could not go unnoticed.
        QApplication::clipboard()->setText(QStringLiteral("052780"));
        WindowInput::pressKey(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352781"));
        // The boxes and the text bound to them are checked apart, as one could change without the
        // other and the page would then show something it does not hold.
        QCOMPARE(c->resetCodeController()->text(), QStringLiteral("352781"));

        // Resizes the window and waits for a form other than the present one, returning null if
        // none comes. The QPointer turns null when the old form is deleted, so a new form built at
        // the same address is not mistaken for it. The page variable is captured by reference, so
        // each call starts from the latest form.
        const auto newPage = [&](int width) -> VerifyResetCodeForm* {
            const QPointer<VerifyResetCodeForm> left = page;
            window->resize(width, 800);
            if (!waitUntil([&] {
                    auto* shown = AuthTest::shown<VerifyResetCodeForm>();
                    return shown && shown != left.data();
                }))
                return nullptr;
            return AuthTest::shown<VerifyResetCodeForm>();
        };
        page = newPage(600);
        QVERIFY(page);
        // The controller outlives the form. It holds the code and the running check, which is how
        // the new layout can show both.
        QCOMPARE(page->controller(), c);
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352781"));
        button = AuthTest::child<PrimaryButton>(page, "verifyButton");
        QCOMPARE(button->label(), QStringLiteral("Verifying..."));
        QVERIFY(!button->isPressable());
        // A middle box this time, in boxes created while the check was already running: they must
        // start out locked.
        WindowInput::click(page->boxes()->box(2));
        WindowInput::pressKey(window, Qt::Key_Backspace);
        WindowInput::type(window, QStringLiteral("9"));
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352781"));

        gate.release();
        auto* error = AuthTest::child<QLabel>(page, "codeError");
        QVERIFY(waitUntil([&] { return error->text() == QLatin1String("Invalid code"); }));
        QVERIFY(waitUntil([&] { return button->isPressable(); }));
        // A refused code stays in the boxes, so one wrong digit can be corrected without typing
        // the rest again.
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352781"));

        // Shown again at another width after the refusal: the same code and its error line, and
        // nothing sent. A changed last digit then goes out as it shows.
        page = newPage(1280);
        QVERIFY(page);
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352781"));
        QVERIFY(AuthTest::child<QLabel>(page, "codeError")->isVisible());
        QCOMPARE(AuthTest::child<QLabel>(page, "codeError")->text(),
                 QStringLiteral("Invalid code"));
        // Called before the next code goes out, because nothing releases its answer later and the
        // wait for the check to end relies on getting one.
        gate.release();
        WindowInput::click(page->boxes()->box(5));
        WindowInput::pressKey(window, Qt::Key_Backspace);
        WindowInput::type(window, QStringLiteral("2"));
        // Waits for the request first and for the end of the check second. The other way round,
        // the second wait could pass before the check had begun.
        QVERIFY(waitUntil([&] { return codesSent().size() == 2; }));
        QVERIFY(waitUntil([&] { return !c->isVerifyingCode(); }));
        QCOMPARE(codesSent(), (QStringList{QStringLiteral("352781"), QStringLiteral("352782")}));
        QCOMPARE(boxesText(page->boxes()), QStringLiteral("352782"));
    }

    // The resend countdown goes on across a change of layout: the page's one countdown, its
    // seconds carried over, never a new one from 60.
    void theCountdownGoesOnAcrossWidths() {
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        auto* page = openCodePage(env);
        QVERIFY(page);
        LoginController* c = page->controller();
        QVERIFY(waitUntil([&] { return c->isOtpTimerRunning(); }));
        // Seven ticks from 60 leave 53. A countdown started anew would show 60, so the two cannot
        // be confused.
        for (int i = 0; i < 7; ++i) c->_onOtpTick();
        int left = 53;
        QCOMPARE(AuthTest::child<QLabel>(page, "resendCountdown")->text(),
                 QStringLiteral("Resend code in 53s"));
        // Each width brings in another layout, and one tick is made in each: 53, 52 and 51 are
        // carried over in turn, and the last tick leaves 50.
        for (int width : {1000, 600, 1280}) {
            const QPointer<VerifyResetCodeForm> before = page;
            env.window()->resize(width, 800);
            QVERIFY(waitUntil([&] {
                auto* shown = AuthTest::shown<VerifyResetCodeForm>();
                return shown && shown != before.data();
            }));
            page = AuthTest::shown<VerifyResetCodeForm>();
            QCOMPARE(page->controller(), c);
            auto* countdown = AuthTest::child<QLabel>(page, "resendCountdown");
            // Once the new layout is drawn (when a page starts its countdown if none runs).
            QVERIFY(waitUntil([&] { return countdown->isVisible(); }));
            // Gives the freshly drawn page time to do whatever it does on showing, so that a
            // wrongly restarted countdown would be visible by the next line.
            AuthTest::settle();
            QCOMPARE(countdown->text(), QStringLiteral("Resend code in %1s").arg(left));
            QVERIFY(c->isOtpTimerRunning());
            // A tick of the controller must reach the label of the new form, not only that of the
            // form it replaced.
            c->_onOtpTick();
            --left;
            QCOMPARE(countdown->text(), QStringLiteral("Resend code in %1s").arg(left));
        }
    }

    // Enter in the e-mail field asks for the code as "Send link" does.
    void enterInTheEmailFieldSendsTheCode() {
        AuthTest::HeldCountdown heldCountdown;
        TestEnv env(true);
        AuthTest::openApp(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/"));
        Navigator::instance().toNamed(QStringLiteral("/forgot_password"));
        auto* forgot = AuthTest::shown<ForgotPasswordForm>();
        QVERIFY(forgot);
        QWidget* window = forgot->window();
        window->activateWindow();
        // Key presses reach the field only once the window is active, and activation is
        // asynchronous on most platforms.
        QVERIFY(QTest::qWaitForWindowActive(window));
        WindowInput::click(AuthTest::child<AuthTextField>(forgot, "emailField")->lineEdit());
        WindowInput::type(window, DemoState::kAdminEmail);
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([] {
            return Navigator::instance().currentRoute() == QLatin1String("/resetLinkSent");
        }));
        // The change of page alone could come from the client; a stored code shows that the
        // request arrived.
        QVERIFY(!resetCode(env, DemoState::kAdminEmail).isEmpty());
    }

    void codeBoxes_data() {
        QTest::addColumn<QStringList>("steps");  // "type i x", "paste i text", "clear i"
        // "boxes" is what shows, with underscores for gaps, and "bound" is the text handed to the
        // controller, where gaps vanish. "completions" counts the calls of the callback that
        // reports a full code.
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<int>("completions");
        QTest::addColumn<int>("focus");  // the focused box afterwards, -1 for none

        // The digit goes into box 0 and focus moves to box 1.
        QTest::newRow("a digit moves on") << QStringList{"type 0 4"} << "4_____"
                                          << "4" << 0 << 1;
        QTest::newRow("a letter is refused") << QStringList{"type 0 a"} << "______"
                                             << "" << 0 << 0;
        // The first digit moves focus to box 1, but the second step puts it back on box 0. The 7
        // is then ignored, and focus does not move on.
        QTest::newRow("a full box keeps its digit")
            << QStringList{"type 0 4", "type 0 7"} << "4_____"
            << "4" << 0 << 0;
        // The callback runs once, at the sixth digit and not at the five before it. After the last
        // box none of the boxes keeps focus.
        QTest::newRow("six typed digits complete")
            << QStringList{"type 0 1", "type 1 2", "type 2 3", "type 3 4", "type 4 5", "type 5 6"}
            << "123456"
            << "123456" << 1 << -1;
        QTest::newRow("paste with separators") << QStringList{"paste 0 12-34 56"} << "123456"
                                               << "123456" << 1 << 0;
        // Pasting fills from the first box whichever box receives it: 1234 pasted into box 2 lands
        // in boxes 0 to 3. Focus stays on box 2, and four digits do not complete the code.
        QTest::newRow("paste of four") << QStringList{"paste 2 1234"} << "1234__"
                                       << "1234" << 0 << 2;
        // Digits beyond the sixth are dropped, and the code still counts as complete once.
        QTest::newRow("paste of eight") << QStringList{"paste 0 12345678"} << "123456"
                                        << "123456" << 1 << 0;
        // Box 2 is skipped, so five digits are bound as 12456 and nothing completes. The last box
        // gives up focus even though the code is not full.
        QTest::newRow("a gap joins the rest")
            << QStringList{"type 0 1", "type 1 2", "type 3 4", "type 4 5", "type 5 6"} << "12_456"
            << "12456" << 0 << -1;
        QTest::newRow("deleting stays put")
            << QStringList{"type 0 1", "type 1 2", "clear 1"} << "1_____"
            << "1" << 0 << 1;
    }

    void codeBoxes() {
        QFETCH(QStringList, steps);
        QFETCH(QString, boxes);
        QFETCH(QString, bound);
        QFETCH(int, completions);
        QFETCH(int, focus);
        QWidget window;
        AuthTextController code;
        int completed = 0;
        // A focusable field outside the boxes gives every row the same start, with no box focused.
        // Without it a box could have focus from the outset, and an expected focus could be met by
        // chance.
        auto* elsewhere = new QLineEdit(&window);
        auto* otp = new OtpBoxes(
            OtpBoxes::Mode::Fixed, 6, &code, [&](const QString&) { ++completed; }, &window);
        otp->setGeometry(0, 40, 400, 60);
        window.resize(420, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        elsewhere->setFocus();
        QCOMPARE(focusedBox(otp), -1);
        for (const QString& step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            OtpBox* box = otp->box(parts[1].toInt());
            box->setFocus();
            // Takes everything after the second space, not just the third part, so that "paste 0
            // 12-34 56" pastes "12-34 56" whole. For "clear 1" this is empty and not used.
            const QString text = step.section(QLatin1Char(' '), 2);
            if (parts[0] == QLatin1String("type")) {
                QTest::keyClicks(box, text);
            } else if (parts[0] == QLatin1String("paste")) {
                QApplication::clipboard()->setText(text);
                QTest::keySequence(box, QKeySequence::Paste);
            } else {
                // Puts the caret behind the digit without selecting it, since Backspace deletes
                // what stands before the caret.
                box->end(false);
                QTest::keyClick(box, Qt::Key_Backspace);
            }
        }
        QCOMPARE(boxesText(otp), boxes);
        QCOMPARE(code.text(), bound);
        QCOMPARE(completed, completions);
        QCOMPARE(focusedBox(otp), focus);
    }

    void narrowBoxesShrinkAndWrap_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("rows");
        // With five gaps of 10, six boxes of 52 need 362 and fit into 400. At 320 there is 270
        // left for six boxes, so they shrink to 45. At 260 they would have to be 35; they stay at
        // 40 and wrap into two rows.
        QTest::newRow("wide") << 400 << 52 << 1;
        QTest::newRow("middle") << 320 << 45 << 1;
        QTest::newRow("narrow") << 260 << 40 << 2;
    }

    void narrowBoxesShrinkAndWrap() {
        QFETCH(int, width);
        QFETCH(int, side);
        QFETCH(int, rows);
        AuthTextController code;
        OtpBoxes otp(OtpBoxes::Mode::Adaptive, 6, &code, {});
        otp.resize(width, otp.heightForWidth(width));
        otp.show();
        QCOMPARE(otp.boxSide(), side);
        QCOMPARE(otp.box(0)->width(), side);
        // Two rows of 40 with a gap of 10 between them need a height of 90; a single row needs
        // just the side of a box.
        QCOMPARE(otp.heightForWidth(width), rows * side + (rows - 1) * 10);
        QCOMPARE(otp.box(5)->y() > otp.box(0)->y(), rows > 1);
    }

    void verifyPage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("email");
        // The blanks around the address must be gone both from the subtitle and from the
        // controller's text.
        const QVariant spaced =
            QVariantMap{{QStringLiteral("email"), QStringLiteral("  admin@ovra.test ")}};
        QTest::newRow("desktop, spaced address")
            << 1280 << spaced << "Enter the code sent to admin@ovra.test"
            << "admin@ovra.test";
        // Without an address the subtitle falls back to "your email", but the controller's text
        // stays empty so that the wording is not taken for an address.
        QTest::newRow("tablet, no arguments")
            << 900 << QVariant() << "Enter the code sent to your email"
            << "";
        QTest::newRow("mobile, spaced address")
            << 600 << spaced << "Enter the code sent to admin@ovra.test"
            << "admin@ovra.test";
    }

    void verifyPage() {
        QFETCH(int, width);
        QFETCH(QVariant, args);
        QFETCH(QString, subtitle);
        QFETCH(QString, email);
        TestEnv env(true);
        AuthTest::openApp(env, width);
        Navigator::instance().offAllNamed(QStringLiteral("/verify_reset_code"), args);
        auto* page = AuthTest::shown<VerifyResetCodeForm>();
        QVERIFY(page);
        QCOMPARE(AuthTest::child<QLabel>(page, "verifySubtitle")->text(), subtitle);
        LoginController* c = page->controller();
        QVERIFY(waitUntil([&] { return c->isOtpTimerRunning(); }));
        QCOMPARE(c->emailController()->text(), email);
        // Opening the page must not put focus into a code box. focusWidget may be null when
        // nothing has focus, hence the test before its name is read.
        QCOMPARE(QApplication::focusWidget()
                     ? QApplication::focusWidget()->objectName().startsWith(QLatin1String("otpBox"))
                     : false,
                 false);

        auto* verifyButton = AuthTest::child<PrimaryButton>(page, "verifyButton");
        auto* error = AuthTest::child<QLabel>(page, "codeError");
        AuthTest::click(verifyButton);
        // A missing address is reported ahead of a missing code, and the error line under the
        // boxes stays hidden. Nothing can be sent in this row, so it ends here.
        if (email.isEmpty()) {
            QVERIFY(AuthTest::snackShows(QStringLiteral("Missing email"),
                                         QStringLiteral("Please enter your email address.")));
            QVERIFY(!error->isVisible());
            return;
        }
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Code is required"));

        // With box 2 empty the five other digits are sent.
        AnswerGate gate;
        env.server()->override(QStringLiteral("POST"), QStringLiteral("/api/verify-reset-code"),
                               gate.hold([](const DevRequest&, DemoState&) {
                                   return DevResponse::error(
                                       422, QStringLiteral("Invalid or expired reset code."));
                               }));
        OtpBoxes* boxes = page->boxes();
        // Box i gets the digit i + 1, which leaves "12_456". The keys go straight to each box, so
        // the skipped one does not depend on how focus moves.
        for (int i : {0, 1, 3, 4, 5}) QTest::keyClicks(boxes->box(i), QString::number(i + 1));
        AuthTest::click(verifyButton);
        QCOMPARE(verifyButton->label(), QStringLiteral("Verifying..."));
        QVERIFY(!verifyButton->isPressable());
        // The boxes hold still while the code is out: nothing completes, nothing more is sent.
        QTest::keyClicks(boxes->box(2), QStringLiteral("3"));
        gate.release();
        QVERIFY(waitUntil([&] { return error->text() == QLatin1String("Invalid code"); }));
        // The log is read without a filter, so the single entry also rules out requests to any
        // other path, including one from the earlier press with empty boxes.
        const auto log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(
            QJsonDocument::fromJson(log[0].body).object().value(QStringLiteral("code")).toString(),
            QStringLiteral("12456"));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Invalid code"));
        QCOMPARE(boxesText(boxes), QStringLiteral("12_456"));
    }

    void resetLinkSentPage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("message");
        const QVariant args =
            QVariantMap{{QStringLiteral("email"), QStringLiteral("ada@shop.test")}};
        // Only the desktop wording has a line break in the sentence; the tablet row expects the
        // same words on one line.
        QTest::newRow("desktop") << 1280 << args
                                 << "Please check the email address ada@shop.test for\ninstruction "
                                    "to reset your password.";
        QTest::newRow("tablet") << 900 << args
                                << "Please check the email address ada@shop.test for instruction "
                                   "to reset your password.";
        // With no address the words "your email" take its place in the sentence.
        QTest::newRow("mobile, no arguments")
            << 600 << QVariant()
            << "Please check the email address your email for instruction to reset your password.";
    }

    void resetLinkSentPage() {
        QFETCH(int, width);
        QFETCH(QVariant, args);
        QFETCH(QString, message);
        TestEnv env(true);
        AuthTest::openApp(env, width);
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/"));
        nav.toNamed(QStringLiteral("/resetLinkSent"), args);
        auto* page = AuthTest::shown<ResetLinkSentForm>();
        QCOMPARE(AuthTest::child<QLabel>(page, "resetLinkMessage")->text(), message);
        AuthTest::click(AuthTest::child<PrimaryButton>(page, "enterCodeButton"));
        QCOMPARE(nav.currentRoute(), QStringLiteral("/verify_reset_code"));
        // The arguments are passed on to the code page as they came, and opening this page without
        // them leaves the next one without them too.
        QCOMPARE(nav.arguments(), args.isValid() ? args : QVariant());
        // The page has two ways out, so the test steps back to try the second. The form is looked
        // up again, as going back may have built a new one.
        nav.goBack();
        AuthTest::click(
            AuthTest::child<QPushButton>(AuthTest::shown<ResetLinkSentForm>(), "signInLink"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/")});
    }

    void passwordCreatedPage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("check");
        // The size of the check mark is used to tell that the right one of the three layouts was
        // built for the width.
        QTest::newRow("desktop") << 1280 << 72;
        QTest::newRow("tablet") << 900 << 56;
        QTest::newRow("mobile") << 600 << 48;
    }

    void passwordCreatedPage() {
        QFETCH(int, width);
        QFETCH(int, check);
        TestEnv env(true);
        AuthTest::openApp(env, width);
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/"));
        // The page is handed an argument it has no use for; it must open and lead back to sign-in
        // all the same.
        nav.toNamed(QStringLiteral("/password_created_page"),
                    QVariantMap{{QStringLiteral("any"), 1}});
        auto* page = AuthTest::shown<PasswordCreatedForm>();
        QVERIFY(page);
        QCOMPARE(AuthTest::child<QLabel>(page, "pageTitle")->text(),
                 QStringLiteral("Password Created"));
        QCOMPARE(AuthTest::child<QLabel>(page, "successCheck")->width(), check);
        AuthTest::click(AuthTest::child<PrimaryButton>(page, "backToLoginButton"));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/")});
    }

    void createPasswordEyeLeavesTheRules() {
        TestEnv env(true);
        AuthTest::openApp(env, 900);
        // Opened without an address or a code on purpose, for the refusal checked at the end.
        Navigator::instance().offAllNamed(QStringLiteral("/create_password"));
        auto* page = AuthTest::shown<CreatePasswordForm>();
        auto* field = AuthTest::child<AuthTextField>(page, "newPasswordField");
        AuthTest::type(field, QStringLiteral("Abcdefg"));
        const QList<bool> before = rulesOf(page);
        // Seven letters with one capital: only the rows for uppercase and lowercase are met.
        QCOMPARE(before, (QList<bool>{false, true, true, false, false}));
        QVERIFY(field->obscure());
        AuthTest::click(AuthTest::child<QToolButton>(page, "eyeButton"));
        QVERIFY(!field->obscure());
        // Showing the password changes how it is drawn, not what it is, so the rows must not move.
        QCOMPARE(rulesOf(page), before);
        // Added to what was there, this gives "Abcdefg1!". All rows being met also shows that the
        // earlier text survived the press of the eye button.
        AuthTest::type(field, QStringLiteral("1!"));
        QCOMPARE(rulesOf(page), (QList<bool>{true, true, true, true, true}));
        // Without arguments the reset cannot be sent.
        AuthTest::click(AuthTest::child<PrimaryButton>(page, "createPasswordButton"));
        QVERIFY(AuthTest::snackShows(QStringLiteral("Missing email"),
                                     QStringLiteral("Please enter your email address.")));
        // The address is checked before anything goes out, so the server's log stays empty even
        // though the password meets all the rules.
        QVERIFY(env.server()->requests().isEmpty());
    }

    void signInLineWrapsWhenNarrow() {
        TestEnv env(false);
        int clicks = 0;
        QWidget* line =
            AuthKit::linkLine(QStringLiteral("Remember password? "), QStringLiteral("Sign in"),
                              QStringLiteral("signInLink"), true, 13, nullptr, [&] { ++clicks; });
        // Deletes the line at the end of the test. It is declared after env, so the widget goes
        // first.
        std::unique_ptr<QWidget> owner(line);
        auto* link = AuthTest::child<QPushButton>(line, "signInLink");
        auto* text = line->findChild<QLabel*>();
        line->resize(400, 60);
        line->show();
        AuthTest::settle();
        // Text and link may differ in height, so their centres are compared, with a few pixels of
        // play, to tell that they share a row.
        QVERIFY(qAbs(link->geometry().center().y() - text->geometry().center().y()) < 4);
        QVERIFY(link->x() > text->x());
        // Room for the link and ten pixels more, too little for the text beside it, so the line
        // has to wrap.
        line->resize(link->width() + 10, 60);
        AuthTest::settle();
        QVERIFY2(link->y() >= text->geometry().bottom(), "the link moves under the text");
        // Clicked after wrapping, to show that the moved link still answers.
        AuthTest::click(link);
        QCOMPARE(clicks, 1);
    }
};

}  // namespace tst_reset_pages

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included at the
// end of that same file; without it the meta-object code would be missing when linking.
OVRA_TEST_MAIN(tst_reset_pages::TestResetPages)
#include "tst_reset_pages.moc"

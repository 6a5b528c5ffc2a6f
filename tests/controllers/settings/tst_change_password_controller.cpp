/*
 * Checks the controller behind the change-password form: the field rules and the timing of their
 * messages without a server, then submits against the local development server, and a lost answer
 * through the settings page itself. Each test builds its own TestEnv, so no session, snackbar or
 * request log is meant to carry over. Tests that expect a request sign in first, because a submit
 * without a session stops before sending. Outcomes are read from the controller's state, the
 * latest snackbar message and the server's request log; special answers are installed as overrides
 * before the submit they are meant for.
 */
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/shown_widget.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/change_password/change_password_tab.h"
#include "views/settings/layout/change_password/password_field.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/top_tab.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// Lets the data tables carry an optional message as a column type: addColumn and QFETCH work
// through Qt's meta-types. The macro specialises a Qt template, so it stands outside the
// namespaces below.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace tst_change_password_controller {

namespace {
using Error = std::optional<QString>;
using namespace Qt::Literals::StringLiterals;

// The question over the page, once it shows.
ConfirmActionDialog* shownQuestion() {
    // Every poll overwrites this pointer, so the caller gets what the last poll found: null when
    // the top content is absent or of another type. The caller checks it before use.
    ConfirmActionDialog* dialog = nullptr;
    waitUntil([&dialog] {
        dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        return dialog && dialog->isVisible();
    });
    return dialog;
}

// Replaces what `edit` holds by `text`, typed as keys into it.
void typeInto(QLineEdit* edit, const QString& text) {
    // Keys rather than setText, so the field goes through the same edit signals and focus changes
    // as with a person typing.
    edit->setFocus();
    edit->selectAll();
    // Deletes the whole selection in one edit; in a field that is already empty it changes
    // nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Sets the texts on the controller with no widget involved. It marks no field as touched, so
// messages stay hidden until a test marks a field or submits.
void fill(ChangePasswordController& c, const QString& current, const QString& next,
          const QString& confirm) {
    c.setCurrentText(current);
    c.setNewText(next);
    c.setConfirmText(confirm);
}
}  // namespace

// QtTest runs the private slots as tests; a slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestChangePasswordController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rules read the texts as typed.
    void rules_data() {
        // The values streamed into each row must follow this column order and these exact types,
        // or QtTest stops the run. An empty optional in an error column means that the field has
        // no message.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<Error>("currentError");
        QTest::addColumn<Error>("newError");
        QTest::addColumn<Error>("confirmError");
        QTest::addColumn<bool>("canSubmit");
        const Error none;
        // Six is the shortest new password accepted; the next row takes one character away and
        // fails.
        QTest::newRow("valid, 6 characters") << "oldpass"
                                             << "abcdef"
                                             << "abcdef" << none << none << none << true;
        QTest::newRow("5 characters")
            << "oldpass"
            << "abcde"
            << "abcde" << none << Error("Password must be at least 6 characters") << none << false;
        // The current password has a length rule of its own, with its own wording, and it blocks
        // the submit even though the new pair is valid.
        QTest::newRow("current too short")
            << "12345"
            << "abcdef"
            << "abcdef" << Error("Password too short") << none << none << false;
        // Six characters pass both length rules, so only the comparison with the current password
        // is left to fail.
        QTest::newRow("same as current")
            << "abcdef"
            << "abcdef"
            << "abcdef" << none << Error("New password must be different") << none << false;
        // The new password breaks two rules here, being 3 long and equal to the current one. A
        // field has one message, and the length is judged before the difference.
        QTest::newRow("short and same: the length speaks")
            << "abc"
            << "abc"
            << "abc" << Error("Password too short")
            << Error("Password must be at least 6 characters") << none << false;
        // Nothing is trimmed before comparing: " abcdef" has 7 characters against 6, so it counts
        // as a new password.
        QTest::newRow("same but for blanks is different")
            << "abcdef"
            << " abcdef"
            << " abcdef" << none << none << none << true;
        // Five letters and a blank make 6; if the text were trimmed it would be 5 and refused.
        QTest::newRow("trailing blank counts") << "oldpass"
                                               << "abcde "
                                               << "abcde " << none << none << none << true;
        QTest::newRow("mismatch") << "oldpass"
                                  << "abcdef"
                                  << "abcdeg" << none << none << Error("Passwords do not match")
                                  << false;
        // An empty confirmation differs from "abcdef" but is not reported as a mismatch, so
        // canSubmit has to reject it separately; the absence of messages alone does not make the
        // form ready.
        QTest::newRow("empty confirm: no message, no submit")
            << "oldpass"
            << "abcdef"
            << "" << none << none << none << false;
        // Empty fields are below the minimum length too, yet get no message: a fresh form must not
        // open with errors.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << none << none << none << false;
    }
    void rules() {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(Error, currentError);
        QFETCH(Error, newError);
        QFETCH(Error, confirmError);
        QFETCH(bool, canSubmit);
        TestEnv env;
        ChangePasswordController c;
        // No field is touched and nothing is submitted, so the comparisons below are about the
        // messages themselves, not about whether they are shown.
        fill(c, current, next, confirm);
        QCOMPARE(c.currentError(), currentError);
        QCOMPARE(c.newError(), newError);
        QCOMPARE(c.confirmError(), confirmError);
        QCOMPARE(c.canSubmit(), canSubmit);
    }

    // Before a submit attempt a message shows once its field was typed into and left; after one,
    // at once (the current password's only while its field has no focus).
    void whenMessagesShow() {
        TestEnv env;
        ChangePasswordController c;
        // All three fields are wrong: two texts are too short and "xyz" differs from "abc". What
        // stays hidden below is therefore hidden by timing, not for lack of an error.
        fill(c, QStringLiteral("123"), QStringLiteral("abc"), QStringLiteral("xyz"));
        QVERIFY(!c.showNewError() && !c.showConfirmError() && !c.showCurrentError(false));
        c.setNewFocused(true);
        // Touched alone is not enough: while the field has focus the message waits, so nobody is
        // corrected in the middle of typing.
        c.markNewTouched();
        QVERIFY(!c.showNewError());
        c.setNewFocused(false);
        QVERIFY(c.showNewError());
        QVERIFY(!c.showConfirmError());

        // Changing the new password after the confirmation was typed: the mismatch shows once the
        // confirm field was typed into and left.
        c.setConfirmFocused(true);
        c.markConfirmTouched();
        QVERIFY(!c.showConfirmError());
        c.setConfirmFocused(false);
        QVERIFY(c.showConfirmError());

        // An invalid form ends in the snackbar, but the attempt is still remembered. That is why
        // the new password's message shows below even with its field focused.
        awaitTask(c.submit());
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Change Password"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Please fix the form errors"));
        c.setNewFocused(true);
        QVERIFY(c.showNewError());
        // The argument says whether the current password's field has focus; the controller is
        // given it by the caller here, unlike the other two fields, whose focus is set beforehand.
        QVERIFY(c.showCurrentError(false));
        QVERIFY(!c.showCurrentError(true));
    }

    void successClearsTheForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ChangePasswordController c;
        // Switched to clear text first, so that the check after the submit can tell a kept setting
        // from the default one.
        c.toggleNew();
        fill(c, QStringLiteral("Ovra@2026"), QStringLiteral(" fresh1 "),
             QStringLiteral(" fresh1 "));
        c.markNewTouched();
        c.markConfirmTouched();
        awaitTask(c.submit());
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Password updated successfully"));
        // Sent as typed.
        QCOMPARE(
            env.server()->requests().last().body,
            QByteArray(
                R"({"current_password":"Ovra@2026","password":" fresh1 ","password_confirmation":" fresh1 "})"));
        // The flags must go with the texts: were the form still marked as submitted or touched,
        // the first character typed next would bring up an error.
        QVERIFY(c.currentText().isEmpty() && c.newText().isEmpty() && c.confirmText().isEmpty());
        QVERIFY(!c.submitted() && !c.newTouched() && !c.confirmTouched());
        QVERIFY(!c.canSubmit() && !c.showNewError() && !c.showConfirmError());
        QVERIFY(!c.obscureNew() && c.obscureCurrent());  // the eye buttons keep their state
        QVERIFY(!c.isLoading());
    }

    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Status 0 installs no override, so the local server judges "not-the-one" against the
        // stored password itself.
        QTest::newRow("wrong current password")
            << 0 << QByteArray() << "The current password is incorrect.";
        // This refusal concerns the typed password, not the session: failures() checks at its end
        // that the user is still signed in.
        QTest::newRow("401 keeps the session")
            << 401 << QByteArray("{}") << "Unauthorized. Please log in again.";
        // An empty message would give a blank snackbar, so a general text takes its place; the
        // next row has no message field at all and shows the raw body.
        QTest::newRow("empty message")
            << 422 << QByteArray(R"({"message": ""})") << "Something went wrong";
        QTest::newRow("the body as received")
            << 400 << QByteArray(R"({"error":"bad"})") << R"({"error":"bad"})";
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        if (status)
            env.server()->override("PUT", "/api/updatePassword",
                                   [status, body](const DevRequest&, DemoState&) {
                                       return DevResponse::raw(status, body, "application/json");
                                   });
        ChangePasswordController c;
        fill(c, QStringLiteral("not-the-one"), QStringLiteral("abcdefg"),
             QStringLiteral("abcdefg"));
        // Unlike after a success, a failure must hide this field again, as checked below; without
        // the toggle that check would hold by default.
        c.toggleCurrent();  // shown in clear
        awaitTask(c.submit());
        QCOMPARE(Snackbar::latestMessage(), message);
        // The typed passwords are not left behind for the next person: the form starts afresh.
        QVERIFY(c.currentText().isEmpty() && c.newText().isEmpty() && c.confirmText().isEmpty());
        QVERIFY(c.obscureCurrent() && c.obscureNew() && c.obscureConfirm());
        QVERIFY(!c.submitted() && !c.isLoading() && !c.canSubmit());
        QVERIFY(env.auth().isAuthenticated());
    }

    // A change whose answer was lost may have been made, and a password cannot be read back to
    // check: the next "Save Changes" asks first, whatever was typed since. "Don't send" sends
    // nothing. "Change again" sends once; refused (the current password typed is no longer the
    // current one), it is told in the light of the lost answer, and the server has answered: the
    // change after it goes unasked. Through the settings page's tab, as a person uses it.
    void afterALostAnswerTheNextSaveAsks_data() {
        // Picks which button of the question is pressed; both rows share the lost first change.
        QTest::addColumn<bool>("again");
        QTest::newRow("don't send") << false;
        QTest::newRow("change again, refused") << true;
    }
    void afterALostAnswerTheNextSaveAsks() {
        QFETCH(bool, again);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Focus and clicks need a window that is really shown and active, before the page is
        // opened in it.
        QVERIFY(env.showActive(1280, 800));
        Navigator::instance().setRoutes(AppRoutes::routes());
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shownWidget<SettingsBody>(env.window());
        QVERIFY(body);
        QVERIFY(WindowInput::waitForInput(body->tabButton(SettingsTab::changePassword)));
        WindowInput::click(body->tabButton(SettingsTab::changePassword));
        QPointer<ChangePasswordTab> tab = shownWidget<ChangePasswordTab>(env.window());
        QVERIFY(tab);
        ChangePasswordController* c = tab->controller();
        // Counts the password changes alone, since opening the page may put other requests in the
        // log.
        const auto changes = [&env] {
            return env.server()
                ->requests(QStringLiteral("PUT"), QStringLiteral("/api/updatePassword"))
                .size();
        };
        // Types the three passwords and presses "Save Changes"; false when it cannot be pressed.
        const auto save = [&](const QString& current, const QString& next) {
            // The new password is typed into the confirmation too, so the form is valid and the
            // button can be pressed.
            typeInto(tab->currentField()->edit(), current);
            typeInto(tab->newField()->edit(), next);
            typeInto(tab->confirmField()->edit(), next);
            // Cleared before the press, so that a message from an earlier save cannot satisfy
            // told() or the check that none is showing.
            Snackbar::clearAll();
            if (!WindowInput::waitForInput(tab->saveButton())) return false;
            WindowInput::click(tab->saveButton());
            return true;
        };
        const auto told = [](const QString& message) {
            return waitUntil([&] { return Snackbar::latestMessage() == message; });
        };

        // The server stores the change and only the answer is lost: its password is now
        // Fresh@2027, while the controller can only report an unknown outcome.
        ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("PUT"),
                                        QStringLiteral("/api/updatePassword"),
                                        ServerAnswers::Lost::Dropped);
        QVERIFY(save(QStringLiteral("Ovra@2026"), QStringLiteral("Fresh@2027")));
        QVERIFY(told(ChangePasswordController::unknownText()));
        QCOMPARE(changes(), 1);
        // Without this the answers to the later saves would be lost as well.
        env.server()->clearOverrides();

        // Typed as before the lost change: the question comes first, the form frozen under it.
        QVERIFY(save(QStringLiteral("Ovra@2026"), QStringLiteral("Other@2028")));
        ConfirmActionDialog* asked = shownQuestion();
        QVERIFY(asked);
        QCOMPARE(asked->options().title, ChangePasswordController::againQuestion().title);
        // The controller counts as busy from the moment it asks, not from when it sends, so no
        // other submit can start under the open question.
        QVERIFY(c->isLoading());
        auto* answer = asked->findChild<QPushButton*>(
            again ? QStringLiteral("confirmDialogConfirm") : QStringLiteral("confirmDialogCancel"));
        QVERIFY(WindowInput::waitForInput(answer));
        WindowInput::click(answer);
        // Declining must leave everything idle: the count stays at the one lost change, and no
        // snackbar appears.
        if (!again) {
            QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !c->isLoading(); }));
            QCOMPARE(changes(), 1);
            QVERIFY(!Snackbar::isShowing());
            return;
        }
        // The server refuses because Ovra@2026 stopped being the current password with the lost
        // change. The text says so instead of repeating the plain refusal.
        QVERIFY(told(ChangePasswordController::mayBeChangedText()));
        QCOMPARE(changes(), 2);

        // The refusal ended the doubt: the next change goes at once, with no question.
        QVERIFY(save(QStringLiteral("Fresh@2027"), QStringLiteral("Other@2028")));
        // Fresh@2027 is accepted as the current password only because the first save was stored,
        // which confirms what the lost answer left open.
        QVERIFY(told(QStringLiteral("Password updated successfully")));
        QCOMPARE(changes(), 3);
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY(env.server()->withState([](DemoState& s) {
            return s.userByEmail(DemoState::kAdminEmail)->password == "Other@2028"_L1;
        }));
    }

    // The texts are valid, so the missing session is the only thing that can stop this submit.
    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        ChangePasswordController c;
        fill(c, QStringLiteral("current1"), QStringLiteral("abcdefg"), QStringLiteral("abcdefg"));
        awaitTask(c.submit());
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("User not authenticated"));
        QVERIFY(env.server()->requests().isEmpty());
    }

    void aSecondSubmitWhileSendingSendsNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Holds the server's answer until release(), which keeps the first submit in flight for as
        // long as the test needs.
        AnswerGate gate;
        env.server()->override(
            "PUT", "/api/updatePassword", gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(200, QJsonObject{{"status", "success"}});
            }));
        ChangePasswordController c;
        fill(c, QStringLiteral("Ovra@2026"), QStringLiteral("abcdefg"), QStringLiteral("abcdefg"));
        // The coroutine runs up to its first wait before returning, so the busy state is already
        // set on the next line although nothing has been awaited.
        QCoro::Task<void> first = c.submit();
        QVERIFY(c.isLoading() && !c.canSubmit());
        // Must finish while the gate is still closed: a submit that sent a request would be
        // waiting for an answer here.
        awaitTask(c.submit());
        gate.release();
        awaitTask(std::move(first));
        QCOMPARE(env.server()->requests().size(), 1);
    }
};

}  // namespace tst_change_password_controller

// The class has Q_OBJECT inside a .cpp, so its generated moc code is included below, after the
// definition.
OVRA_TEST_MAIN(tst_change_password_controller::TestChangePasswordController)
#include "tst_change_password_controller.moc"

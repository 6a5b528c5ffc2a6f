/*
 * Drives the add-user form through key presses, clicks and wheel turns, or through direct calls on
 * its widgets, against a demo server inside the test. What the form does is then read from three
 * places: the form's own fields, the page stack and snackbar, and the server's log of requests.
 * Fixture stacks the form over the users list, so a depth of 2 means the form is open and 1 means
 * it has closed. Tests that need a particular answer override one route first and act afterwards;
 * gates hold an answer back so that the state in between can be checked. The creation tests count
 * POST requests to tell a repeated or withheld submission from a single one.
 */
#include "controllers/users_roles_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/first_answer.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/shown_widget.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/users_roles/add_user_test_support.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/layout/add_user/add_user_mobile.h"
#include "views/users_roles/layout/add_user/add_user_tablet.h"
#include "views/users_roles/layout/users_roles_desktop.h"
#include "views/users_roles/widget/users_roles_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_add_user {

using namespace Qt::StringLiterals;

namespace {
// Counts entries in the server's log whose method and path both match exactly. Requests answered
// by an override count too, which the tests with lost or held answers rely on. The count is a
// running total, so a test that wants only new requests takes the figure beforehand and compares.
int requestsTo(DevServer* server, const QString& method, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : server->requests())
        if (r.method == method && r.path == path) ++n;
    return n;
}

// Builds a handler that answers with these role names. The names are captured by copy because the
// handler runs long after this call has returned. An empty list still gives a successful answer,
// with an empty "roles" array.
DevServer::Handler rolesAnswer(const QStringList& names) {
    return [names](const DevRequest&, DemoState&) {
        QJsonArray list;
        for (const QString& name : names) list.append(QJsonObject{{"name", name}});
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"roles", list}});
    };
}

// The users list with the add-user form of the desktop kind pushed over it.
struct Fixture {
    // The order matters: signing in comes before the pages that load data, and the roles are
    // awaited before the form is built, so that fill() can find a role by its text. The list page
    // goes on the stack first, leaving the form at depth 2.
    Fixture() {
        env.signInAs(DemoState::kAdminEmail);
        env.window()->show();
        Navigator::instance().push(new UsersRolesDesktop, u"/UsersRoles"_s);
        c = UsersRolesController::findOrRegister();
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); });
        form = new AddUserDesktop;
        Navigator::instance().push(form, u"/AddUser"_s);
    }
    // Types into the fields as they stand, so it suits a form that is still empty: a second call
    // would add to the text already there. An empty `role` leaves the dropdown untouched.
    void fill(const QString& name, const QString& email, const QString& role,
              const QString& password, const QString& confirmation) {
        QTest::keyClicks(form->fullNameField(), name);
        QTest::keyClicks(form->emailField(), email);
        if (!role.isEmpty()) {
            const int index = form->roleDropdown()->findText(role);
            form->roleDropdown()->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user, so the signal is sent by hand to make this count as a choice.
            Q_EMIT form->roleDropdown()->activated(index);
        }
        QTest::keyClicks(form->passwordField(), password);
        QTest::keyClicks(form->confirmationField(), confirmation);
    }
    // Declared first, so it is built before the other members and destroyed after them.
    TestEnv env{true};
    UsersRolesController* c = nullptr;
    // A guarded pointer: it turns null when the page is deleted, and the tests read that as "the
    // form has closed". Check it before use once a submission may have succeeded.
    QPointer<AddUserForm> form;
};
}  // namespace

// Slots with a matching _data slot run once for each row it adds. Each test builds its own
// environment, through Fixture or directly, so overrides and request counts start afresh.
class TestAddUser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Follows one successful creation in order: the form locks, the POST is answered, the users
    // list is read again, and only then does the page close with its success notice.
    void addsCreatesAndClosesAfterTheReload() {
        Fixture f;
        // The reload after the creation is held: the page stays busy until it is done.
        auto lists = std::make_shared<std::atomic<int>>(0);
        // Holds the answer to the list request until release(), which gives a stable moment for
        // checking that the form is still busy.
        AnswerGate reload;
        f.env.server()->override(u"GET"_s, u"/api/allUsers"_s,
                                 reload.hold([lists](const DevRequest& r, DemoState& s) {
                                     // Counted when the request is handled, before its answer is
                                     // let go, so the test can see that the reload has begun while
                                     // the form still waits for it. The shared pointer keeps the
                                     // counter alive as long as the handler.
                                     ++*lists;
                                     QJsonArray list;
                                     // Keeps to the company of the user who asks, and reads the
                                     // server's current state, so a user created just before is in
                                     // the answer.
                                     for (const DemoUser& u : s.users)
                                         if (u.companyId() == s.userFor(r)->companyId())
                                             list.append(u.json);
                                     return DevResponse::json(200, QJsonObject{{"data", list}});
                                 }));
        // The trailing space in the password is deliberate: the check at the end compares the
        // stored password with it, so trimming anywhere on the way would fail the test.
        f.fill(u"Bisi Ade"_s, u"bisi@adaeze.test"_s, u"Manager"_s, u"Secret123 "_s,
               u"Secret123 "_s);
        QTest::keyClick(f.form->confirmationField(),
                        Qt::Key_Return);  // Enter in the confirmation submits
        // Checked with no wait after the key press: the form must be locked as soon as the
        // submission starts, not once the server answers.
        QVERIFY(f.form->isSaving());
        QVERIFY(!f.form->fullNameField()->isEnabled());
        QVERIFY(!f.form->backButton()->isEnabled());
        // Reaching the reload means the creation itself is over, so the form that is still there
        // and still saving is waiting for the list alone.
        QVERIFY(waitUntil([&] { return *lists == 1; }));
        QVERIFY(f.form);
        QVERIFY(f.form->isSaving());
        reload.release();
        QVERIFY(waitUntil([&] { return !f.form; }));
        // Only the form has left the stack; the users list beneath it remains.
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(Snackbar::latestTitle(), u"Success"_s);
        QCOMPARE(Snackbar::latestMessage(), u"User added successfully"_s);
        QCOMPARE(requestsTo(f.env.server(), u"POST"_s, u"/api/createUser"_s), 1);
        // The new user signs in with the password exactly as typed.
        QVERIFY(f.env.server()->withState([](DemoState& s) {
            const DemoUser* u = s.userByEmail(u"bisi@adaeze.test"_s);
            return u && u->password == "Secret123 "_L1;
        }));
    }

    void pressingTwiceSendsOneRequest() {
        Fixture f;
        f.fill(u"Bisi Ade"_s, u"bisi@adaeze.test"_s, u"Manager"_s, u"Secret123"_s, u"Secret123"_s);
        WindowInput::click(f.form->submitButton());
        // Pressed again at once, while the first is on its way.
        QVERIFY(WindowInput::pressAnyway(f.form->submitButton()));
        // A third try, which goes round the button altogether: a disabled button alone would not
        // stop it, so submit() itself has to turn down a call while one is running.
        f.form->submit();
        QVERIFY(waitUntil([&] { return !f.form; }));
        QCOMPARE(requestsTo(f.env.server(), u"POST"_s, u"/api/createUser"_s), 1);
    }

    void aRefusalKeepsWhatWasTyped() {
        Fixture f;
        // "short" has 5 characters and the server asks for 8. Both fields agree, so the
        // controller's own comparison passes and the refusal comes from the server.
        f.fill(u"Bisi Ade"_s, u"bisi@adaeze.test"_s, u"Manager"_s, u"short"_s, u"short"_s);
        f.form->submitButton()->click();
        QVERIFY(waitUntil([&] { return !f.form->isSaving(); }));
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        // The notice joins the server's general message and the error for the field with ": ",
        // hence the full stop followed by a colon.
        QCOMPARE(Snackbar::latestMessage(),
                 u"The given data was invalid.: The password must be at least 8 characters."_s);
        QCOMPARE(f.form->fullNameField()->text(), u"Bisi Ade"_s);
        QCOMPARE(f.form->emailField()->text(), u"bisi@adaeze.test"_s);
        QCOMPARE(f.form->chosenRole(), std::optional<QString>(u"Manager"_s));
        QCOMPARE(f.form->passwordField()->text(), u"short"_s);
        // The fields were locked for the submission and must open again after a refusal, or the
        // user could not correct the entry.
        QVERIFY(f.form->fullNameField()->isEnabled());
        QVERIFY(f.form->roleDropdown()->isEnabled());
        QCOMPARE(Navigator::instance().depth(), 2);

        // A check of the controller's: nothing is sent.
        f.form->confirmationField()->setText(u"shorter"_s);
        f.form->submitButton()->click();
        QVERIFY(waitUntil([&] { return !f.form->isSaving(); }));
        QCOMPARE(Snackbar::latestMessage(), u"Passwords do not match."_s);
        // The one request is the earlier submission that the server refused; the mismatch of
        // "short" and "shorter" added none.
        QCOMPARE(requestsTo(f.env.server(), u"POST"_s, u"/api/createUser"_s), 1);
    }

    // A creation whose answer went wrong. Lost: told as "may have been created", and the users
    // list is read again, so that a user it lists is refused by the e-mail check at the next
    // press and one it lacks is asked about before it goes again. Refused: the next press sends.
    void aCreationWhoseAnswerWentWrong_data() {
        QTest::addColumn<FirstAnswer::Kind>("first");
        for (FirstAnswer::Kind kind : FirstAnswer::kAll)
            QTest::newRow(FirstAnswer::name(kind)) << kind;
    }
    // Each kind of first answer takes one of three paths: refused, so the next press sends again;
    // lost but stored, so the e-mail check stops it; lost and not stored, so a question is asked.
    // The posts total 2 on the first path and stay at 1 on the others.
    void aCreationWhoseAnswerWentWrong() {
        QFETCH(FirstAnswer::Kind, first);
        Fixture f;
        QVERIFY(f.env.showActive(1280, 900));
        f.fill(u"Bisi Ade"_s, u"bisi@adaeze.test"_s, u"Manager"_s, u"Secret123"_s, u"Secret123"_s);
        const auto posts = [&] {
            return requestsTo(f.env.server(), u"POST"_s, u"/api/createUser"_s);
        };
        const auto reads = [&] { return requestsTo(f.env.server(), u"GET"_s, u"/api/allUsers"_s); };
        // Looks at the controller's copy of the list, not the server's state, because the e-mail
        // check at the next press can only go by what the controller has read.
        const auto listed = [&] {
            for (const AppUser& u : f.c->users())
                if (u.email == u"bisi@adaeze.test"_s) return true;
            return false;
        };
        // Opening the pages has already read the list, so later reads are measured from here.
        const int readsBefore = reads();
        FirstAnswer::answer(f.env.server(), u"POST"_s, u"/api/createUser"_s, first);
        WindowInput::click(f.form->submitButton());
        // The count alone is not enough: the request is logged before the form has dealt with its
        // answer, so the end of saving is awaited too.
        QVERIFY(waitUntil([&] { return posts() == 1 && f.form && !f.form->isSaving(); }));
        // From here the server answers as usual, so what the second press does depends on what the
        // form and controller remember, not on another arranged answer.
        f.env.server()->clearOverrides();
        TestLayout::settle();
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        if (!FirstAnswer::unknown(first)) {
            // A clear refusal leaves nothing in doubt, so the list is not read again and the next
            // press goes straight through.
            QCOMPARE(reads(), readsBefore);
            WindowInput::click(f.form->submitButton());
            QVERIFY(waitUntil([&] { return !f.form; }));
            QCOMPARE(posts(), 2);
            return;
        }
        const QString told = Snackbar::latestMessage();
        QCOMPARE(reads(), readsBefore + 1);
        // The reload settles the doubt: the new user is in the list exactly when the server stored
        // the creation before its answer went wrong.
        QCOMPARE(listed(), FirstAnswer::stores(first));
        QVERIFY2(told.contains(u"may have been created"_s), qPrintable(told));

        WindowInput::click(f.form->submitButton());
        if (FirstAnswer::stores(first)) {
            QVERIFY(waitUntil([&] { return !f.form->isSaving(); }));
            QCOMPARE(Snackbar::latestMessage(), u"A user with this email already exists"_s);
            // The user is known to exist, so the press ends in a plain refusal with no question.
            QCOMPARE(DialogHost::openCount(), 0);
        } else {
            QVERIFY(waitUntil([] {
                auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
                return dialog && dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s);
            }));
            // A deliberate key, after the double-click interval: the answer at hand.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            WindowInput::pressKey(f.env.window(), Qt::Key_Return);
            QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !f.form->isSaving(); }));
        }
        TestLayout::settle();
        // Neither path sent a second request: the e-mail check stopped one, and Return at the
        // question chose not to send. The form stays open in both cases, with its saving state
        // ended.
        QCOMPARE(posts(), 1);
        QVERIFY(f.form);
    }

    void rolesFollowTheController() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Set before the controller is first asked for, so that its first load of roles already
        // comes back empty.
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer({}));
        auto* c = UsersRolesController::findOrRegister();
        waitUntil([c] { return !c->isLoadingRoles(); });
        auto* form = new AddUserMobile;
        Navigator::instance().push(form, u"/AddUser"_s);
        QCOMPARE(form->roleDropdown()->placeholderText(), u"No roles yet"_s);
        QVERIFY(!form->roleDropdown()->isEnabled());
        QTest::keyClicks(form->fullNameField(), u"Bisi"_s);
        QTest::keyClicks(form->emailField(), u"bisi@adaeze.test"_s);
        // Both password fields are still empty here, yet the notice expected is about the role:
        // the missing role is reported ahead of any fault in the passwords.
        form->submitButton()->click();
        QVERIFY(waitUntil([form] { return !form->isSaving(); }));
        QCOMPARE(Snackbar::latestMessage(), u"Please choose a role"_s);

        // Roles that arrive while the page is open show at once.
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer({u"Admin"_s, u"Cashier"_s}));
        awaitTask(c->fetchRoles());
        QCOMPARE(form->roleDropdown()->count(), 2);
        QCOMPARE(form->roleDropdown()->placeholderText(), u"Choose role"_s);
        QVERIFY(form->roleDropdown()->isEnabled());
        // Index 1 of Admin, Cashier is Cashier. As in Fixture::fill(), activated() is sent by hand
        // because setting the index does not emit it.
        form->roleDropdown()->setCurrentIndex(1);
        Q_EMIT form->roleDropdown()->activated(1);
        QCOMPARE(form->chosenRole(), std::optional<QString>(u"Cashier"_s));

        // A chosen role that a reload drops is let go.
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer({u"Admin"_s}));
        awaitTask(c->fetchRoles());
        // With Cashier gone the dropdown must show no choice, rather than slide to Admin, which
        // would give the new user a role nobody picked. The dropdown is checked at once; the
        // form's own chosen role is given time to follow.
        QCOMPARE(form->roleDropdown()->currentIndex(), -1);
        QVERIFY(waitUntil([form] { return !form->chosenRole(); }));
    }

    void eyesShowAndHideTheirOwnField() {
        Fixture f;
        QCOMPARE(f.form->passwordField()->echoMode(), QLineEdit::Password);
        f.form->passwordEye()->trigger();
        QCOMPARE(f.form->passwordField()->echoMode(), QLineEdit::Normal);
        QCOMPARE(f.form->confirmationField()->echoMode(), QLineEdit::Password);
        // Both eyes are turned from opposite states, so the two fields swap: the password is
        // hidden again while the confirmation shows. An eye wired to the wrong field, or to both,
        // would fail here.
        f.form->confirmationEye()->trigger();
        f.form->passwordEye()->trigger();
        QCOMPARE(f.form->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(f.form->confirmationField()->echoMode(), QLineEdit::Normal);
    }

    // The page is left between the request and its answer. The late answer must not close the list
    // page in the form's place or announce success, though the controller still records the user.
    void closedWhileSavingStaysClosed() {
        Fixture f;
        AnswerGate creation;
        f.env.server()->override(
            u"POST"_s, u"/api/createUser"_s, creation.hold([](const DevRequest&, DemoState&) {
                // The handler stores nothing on the server, so the user found at the end is taken
                // from this answer. Its id is a number here and the text "500" in the controller.
                return DevResponse::json(
                    201, QJsonObject{{"user", QJsonObject{{"id", 500}, {"fullName", "Bisi"}}}});
            }));
        f.fill(u"Bisi Ade"_s, u"bisi@adaeze.test"_s, u"Manager"_s, u"Secret123"_s, u"Secret123"_s);
        // The task is kept so that it can be awaited after the page has gone; the checks below
        // then run when the submission has truly ended.
        auto submission = f.form->submit();
        Navigator::instance().back();  // leaves while the request runs
        QCOMPARE(Navigator::instance().depth(), 1);
        creation.release();
        awaitTask(std::move(submission));
        QCOMPARE(Navigator::instance().depth(), 1);  // nothing else closed
        QVERIFY(Snackbar::latestMessage() != "User added successfully"_L1);
        QCOMPARE(f.c->users().first().id, u"500"_s);  // the controller still took the user
    }

    // A window too low for the card still reaches its last field and "Add User": the wheel,
    // turned over the form as the window system delivers it, scrolls the card.
    void aLowWindowScrollsToTheLastField_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("desktop") << 0 << 1280 << 440;
        QTest::newRow("tablet") << 1 << 900 << 440;
        QTest::newRow("mobile") << 2 << 600 << 600;
    }
    // Uses the bare form without the users list. The sizes in the rows are low enough that the
    // card is taller than its viewport, which the wait on the scroll bar's maximum confirms.
    void aLowWindowScrollsToTheLastField() {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.window()->resize(width, height);
        env.window()->show();
        QApplication::setActiveWindow(env.window());
        // The window must be active, since a field in an inactive window cannot gain the keyboard
        // focus checked at the end.
        QVERIFY(QTest::qWaitForWindowActive(env.window(), 15000));
        // The casts give the branches of the conditional one common type; pointers to sibling
        // classes have none of their own. The last branch then converts by itself.
        AddUserForm* form = kind == 0   ? static_cast<AddUserForm*>(new AddUserDesktop)
                            : kind == 1 ? static_cast<AddUserForm*>(new AddUserTablet)
                                        : new AddUserMobile;
        Navigator::instance().push(form, u"/AddUser"_s);
        QScrollArea* scroll = form->scrollArea();
        QVERIFY(waitUntil([form, scroll] {
            return form->isVisible() && scroll->verticalScrollBar()->maximum() > 0;
        }));
        QWidget* viewport = scroll->viewport();
        // True only when the whole widget lies in the viewport, measured in the viewport's
        // coordinates; a button that is half scrolled in does not count.
        const auto inView = [viewport](QWidget* w) {
            return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
        };
        // Makes sure there is something to prove: if the button were in view from the start, the
        // loop below would never turn the wheel.
        QVERIFY(!inView(form->submitButton()));
        // In Qt 120 units are one notch of a usual wheel, and a negative value scrolls down. The
        // limit of 40 turns makes a card that does not scroll fail the checks below instead of
        // looping forever.
        for (int turns = 0; turns < 40 && !inView(form->submitButton()); ++turns)
            WindowInput::turnWheel(viewport, QPoint(0, -120));
        QVERIFY(inView(form->confirmationField()));
        QVERIFY(inView(form->submitButton()));

        // There it takes a click and typing like any other field.
        WindowInput::click(form->confirmationField());
        QVERIFY(waitUntil([form] { return form->confirmationField()->hasFocus(); }));
        QTest::keyClicks(form->confirmationField(), u"Secret@1"_s);
        QCOMPARE(form->confirmationField()->text(), u"Secret@1"_s);
    }

    // After a creation whose answer was lost, "Add User" pressed again on the same form asks
    // first, and "Don't send" sends nothing. The form left and opened anew starts afresh: the
    // user typed into it goes at the first press, unasked. Opened and pressed as a person does.
    void aFormOpenedAnewStartsAfresh_data() {
        QTest::addColumn<bool>("anew");
        QTest::newRow("same form pressed again") << false;
        QTest::newRow("form opened anew") << true;
    }
    void aFormOpenedAnewStartsAfresh() {
        QFETCH(bool, anew);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 900));
        // Must come before offAllNamed(), which finds the page by its route name.
        Navigator::instance().setRoutes(AppRoutes::routes());
        Navigator::instance().offAllNamed(u"/usersRoles"_s);
        UsersRolesController* c = UsersRolesController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); }));
        const auto posts = [&] {
            return requestsTo(env.server(), u"POST"_s, u"/api/createUser"_s);
        };
        // "Add User" on the list, and the form it opens.
        const auto openForm = [&]() -> AddUserForm* {
            // The page on top before the click is remembered, so that only a page opened by this
            // click is taken for the form. The result is null when the button cannot be used, and
            // may be null when no form appears.
            QWidget* before = Navigator::instance().currentPage();
            auto* view = shownWidget<UsersRolesView>(env.window());
            if (!view || !WindowInput::waitForInput(view->addButton())) return nullptr;
            WindowInput::click(view->addButton());
            AddUserForm* form = nullptr;
            waitUntil([&] {
                QWidget* top = Navigator::instance().currentPage();
                form = top != before ? qobject_cast<AddUserForm*>(top) : nullptr;
                return form && form->isVisible();
            });
            return form;
        };
        // Clears notices left from before, then waits until the button can take input. False means
        // that nothing was pressed.
        const auto pressAdd = [](AddUserForm* form) {
            Snackbar::clearAll();
            if (!WindowInput::waitForInput(form->submitButton())) return false;
            WindowInput::click(form->submitButton());
            return true;
        };

        QPointer<AddUserForm> first = openForm();
        QVERIFY(first);
        AddUserTest::fill(first);
        AddUserTest::listLagsBehind(env.server());
        // With the lagging list this makes the doubtful case: the server stores the user, its
        // answer is dropped, and the list read afterwards leaves the user out. The form can then
        // neither confirm the creation nor rule it out.
        ServerAnswers::loseAfterStoring(env.server(), u"POST"_s, u"/api/createUser"_s,
                                        ServerAnswers::Lost::Dropped);
        QVERIFY(pressAdd(first));
        QVERIFY(waitUntil([&] {
            return Snackbar::latestMessage() == UsersRolesController::kAddUnknown && first &&
                   !first->isSaving();
        }));
        QCOMPARE(posts(), 1);
        // Done only after the form has finished reading the lagging list. Cleared earlier, the
        // reload would show the user, and the next press would meet the e-mail check instead of
        // the question.
        env.server()->clearOverrides();

        if (!anew) {
            QVERIFY(pressAdd(first));
            ConfirmActionDialog* asked = nullptr;
            QVERIFY(waitUntil([&asked] {
                asked = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
                return asked && asked->isVisible();
            }));
            QCOMPARE(asked->options().title, UsersRolesController::addQuestion().title);
            // The cancel button is the one that keeps the request from being sent, so the count of
            // posts must still be 1 afterwards.
            auto* keep = asked->findChild<QPushButton*>(u"confirmDialogCancel"_s);
            QVERIFY(WindowInput::waitForInput(keep));
            WindowInput::click(keep);
            QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !first->isSaving(); }));
            QCOMPARE(posts(), 1);
            return;
        }

        // "Back": a press while the notice shows closes the notice first.
        for (int press = 0; press < 2 && Navigator::instance().depth() == 2; ++press) {
            const bool notice = Snackbar::isShowing();
            QVERIFY(WindowInput::waitForInput(first->backButton()));
            WindowInput::click(first->backButton());
            // Accepts a closed notice as progress only if one was showing before the press;
            // otherwise the page itself has to close.
            QVERIFY(waitUntil([notice] {
                return Navigator::instance().depth() == 1 || (notice && !Snackbar::isShowing());
            }));
        }
        QCOMPARE(Navigator::instance().depth(), 1);
        QPointer<AddUserForm> second = openForm();
        QVERIFY(second);
        // Another person than before, so the e-mail check has no reason to refuse; a question or a
        // refusal here could only be carried over from the first form.
        second->fullNameField()->setText(u"Tunde Bakare"_s);
        second->emailField()->setText(u"tunde@adaeze.test"_s);
        const int manager = second->roleDropdown()->findText(u"Manager"_s);
        second->roleDropdown()->setCurrentIndex(manager);
        Q_EMIT second->roleDropdown()->activated(manager);
        second->passwordField()->setText(u"Secret456"_s);
        second->confirmationField()->setText(u"Secret456"_s);
        QVERIFY(pressAdd(second));
        // Sent at once: a question would hold the request back.
        QVERIFY(waitUntil([&] { return posts() == 2; }));
        QVERIFY(
            waitUntil([] { return Snackbar::latestMessage() == u"User added successfully"_s; }));
        QCOMPARE(DialogHost::openCount(), 0);
        // The second form has closed after its success, so its guarded pointer is null.
        QVERIFY(!second);
        // Only the yes or no leaves the lambda, as an int; the pointer to the user is used inside
        // withState() alone.
        QVERIFY(env.server()->withState(
            [](DemoState& s) { return int(s.userByEmail(u"tunde@adaeze.test"_s) != nullptr); }));
    }

    // The tablet card takes 86 % of the window, held between 520 and 640. A window of 1000 gives
    // 860, cut to 640; 700 gives 602, used as it is; 600 gives 516, raised to 520.
    void cardWidthByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("desktop") << 0 << 1280 << 640;
        QTest::newRow("tablet, wide") << 1 << 1000 << 640;
        QTest::newRow("tablet, 86 %") << 1 << 700 << 602;
        QTest::newRow("tablet, at least 520") << 1 << 600 << 520;
    }
    void cardWidthByKind() {
        QFETCH(int, kind);
        QFETCH(int, window);
        QFETCH(int, cardWidth);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.window()->resize(window, 800);
        env.window()->show();
        AddUserForm* form =
            kind == 0 ? static_cast<AddUserForm*>(new AddUserDesktop) : new AddUserTablet;
        Navigator::instance().push(form, u"/AddUser"_s);
        QWidget* card = form->findChild<QWidget*>(u"categoryCard"_s);
        // The card widget is 16 wider than the width in the row, 8 on each side, so a card of 640
        // is a widget of 656. The wait lets the layout settle first.
        QVERIFY(waitUntil(
            [card, cardWidth] { return card->isVisible() && card->width() - 2 * 8 == cardWidth; }));
    }
};

}  // namespace tst_add_user

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
OVRA_TEST_MAIN(tst_add_user::TestAddUser)
#include "tst_add_user.moc"

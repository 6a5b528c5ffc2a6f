/*
 * Tests the users list page through its widgets: a test opens the route, presses what a person
 * would press, then compares what the view shows, what the controller holds and which requests the
 * server logged. The helpers ahead of the class carry the shared path, from opening the page and
 * finding a row to pressing a menu entry, confirming its dialog and reading the notice. Navigator,
 * DialogHost and Snackbar are reached as shared state, so the order matters: TestEnv first, then
 * the sign-in, then the page, with old notices cleared before an action whose notice is read.
 * Server answers are overridden before the step they should affect, and clearOverrides brings the
 * usual ones back for the next step.
 */
#include "controllers/users_roles_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/choice_pill.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/status_pill.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/first_answer.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/layout/add_user/add_user_mobile.h"
#include "views/users_roles/layout/roles/roles.h"
#include "views/users_roles/layout/roles/roles_mobile_page.h"
#include "views/users_roles/layout/user_profile/user_profile.h"
#include "views/users_roles/users_roles_page.h"
#include "views/users_roles/widget/pager_bar.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_actions.h"
#include "views/users_roles/widget/user_avatar.h"
#include "views/users_roles/widget/user_pills.h"
#include "views/users_roles/widget/user_profile_view.h"
#include "views/users_roles/widget/user_row.h"
#include "views/users_roles/widget/users_filter_row.h"
#include "views/users_roles/widget/users_roles_tabs.h"
#include "views/users_roles/widget/users_roles_view.h"
#include "views/users_roles/widget/users_table.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidgetAction>
#include <QtTest>

namespace tst_users_page {

using namespace Qt::StringLiterals;

namespace {
// "/usersRoles" opened at a width, once its users are listed.
UsersRolesView* openUsersPage(TestEnv& env, int width) {
    // The width is set before the route opens, so the page is opened at the size under test;
    // theListAtEachWidth expects a differently named view at 600, 900 and 1280.
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().setRoutes(AppRoutes::routes());
    // Starts the page stack afresh, so the list is its only page. Tests that read depth() count
    // from there: 1 for the list, 2 once a profile lies on top.
    Navigator::instance().offAllNamed(u"/usersRoles"_s);
    auto* page = qobject_cast<UsersRolesPage*>(Navigator::instance().currentPage());
    if (!page) return nullptr;
    // Null from here means that the route led to another page, or that the page shows something
    // other than a UsersRolesView.
    auto* view = qobject_cast<UsersRolesView*>(page->currentWidget());
    if (!view) return nullptr;
    // Both loads must be over and the table must have left Loading, since the table is asked
    // separately from the controller. Failed and Empty end the wait as well as listed rows do,
    // which is what lets the tests of a failed first load open the page through this helper.
    waitUntil([view] {
        return !view->controller()->isLoadingUsers() && !view->controller()->isLoadingRoles() &&
               view->table()->bodyState() != UsersTable::BodyState::Loading;
    });
    return view;
}

// The row of the user with that name (or, for a user without one, that e-mail address).
UserRow* rowOf(UsersRolesView* view, const QString& name) {
    // Looks only at the rows the table shows now, so a user on another page or held back by a
    // filter gives null, and tests use that null to tell that a user has left. Rows are refilled
    // in place, so a row kept across a change of the list may show somebody else: look it up again
    // by name afterwards.
    for (UserRow* row : view->table()->rows())
        if (row->user().fullName == name ||
            (row->user().fullName.isEmpty() && row->user().email == name))
            return row;
    return nullptr;
}

// The menu of a row, opened as a person does: press and release on its three dots.
KitMenu* openRowMenu(UserRow* row) {
    // The press lands 10 by 10 pixels into the button, and the menu is then polled for because it
    // need not be up when the click returns. The result stays null if none shows in time.
    WindowInput::click(row->moreButton(), QPoint(10, 10));
    KitMenu* menu = nullptr;
    waitUntil([&menu, row] {
        // Menus are searched from the top window by object name. Only a visible one counts, so a
        // menu that still exists but is closed is not taken for the one just opened.
        for (KitMenu* m : row->window()->findChildren<KitMenu*>(u"userActionMenu"_s))
            if (m->isVisible()) menu = m;
        return menu != nullptr;
    });
    return menu;
}

// Keeps the order of the menu, so comparing the list checks the order of the entries as well as
// their words.
QStringList entryTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

void choose(QMenu* menu, const QString& text) {
    // The entries are widget actions, so the click goes to the widget that draws the entry rather
    // than to the action, and takes the same way as a real press. The first entry with exactly
    // this text is used.
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            auto* entry = qobject_cast<QWidgetAction*>(action)->defaultWidget();
            WindowInput::click(entry);
            return;
        }
    // QFAIL marks the test as failed but returns from this helper only; the calling test goes on
    // with its next line.
    QFAIL("no such entry");
}

ConfirmActionDialog* openDialog() {
    // Waits until the topmost dialog content is a confirmation dialog. The cast gives null both
    // for no dialog and for one of another kind, so either way the caller gets null once the wait
    // runs out.
    waitUntil(
        [] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()) != nullptr; });
    return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
}

int requestsTo(DevServer* server, const QString& method, const QString& prefix) {
    int n = 0;
    // Counts over the whole log of the server, so a caller that wants the requests of one step
    // takes the count before and after it. The path is matched by its start: "/api/deleteUser/"
    // counts a deletion of any user.
    for (const LoggedRequest& r : server->requests())
        if (r.method == method && r.path.startsWith(prefix)) ++n;
    return n;
}

// Chooses `entry` of the row menu of user `name` as a person does, confirms its dialog, and
// gives the words of the notice that tells the outcome (once it shows), or what stood in the way.
QString pressAndConfirm(UsersRolesView* view, const QString& name, const QString& entry) {
    // Each way to stop early gives its own words in angle brackets. A caller compares the result
    // with the expected notice, so a failing comparison shows at which step the press got stuck.
    UserRow* row = rowOf(view, name);
    if (!row) return u"<no row>"_s;
    // Scrolled to, as a person scrolls to a row below the fold.
    if (!WindowInput::bringIntoView(row->moreButton())) return u"<out of view>"_s;
    WindowInput::click(row->moreButton(), QPoint(10, 10));
    KitMenu* menu = nullptr;
    waitUntil([&menu, row] {
        for (KitMenu* m : row->window()->findChildren<KitMenu*>(u"userActionMenu"_s))
            if (m->isVisible()) menu = m;
        return menu != nullptr;
    });
    if (!menu) return u"<no menu>"_s;
    QWidget* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == entry) chosen = qobject_cast<QWidgetAction*>(action)->defaultWidget();
    if (!chosen) {
        // The menu is closed before leaving, so it does not stay open over the page for whatever
        // the test does next.
        menu->close();
        return u"<not offered>"_s;
    }
    // Old notices go before the press. Tests call this function twice in a row, and without the
    // clearing the wait below would end at once on the notice of the first call.
    Snackbar::clearAll();
    WindowInput::click(chosen);
    ConfirmActionDialog* dialog = openDialog();
    if (!dialog) return u"<no dialog>"_s;
    WindowInput::click(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
    // Any notice ends the wait, whatever its words; judging them is left to the caller. If none
    // comes in time, the result is an empty string. The message is read after settling, so the
    // words returned are those that stand at the end.
    waitUntil([] { return !Snackbar::latestMessage().isEmpty(); });
    TestLayout::settle();
    return Snackbar::latestMessage();
}

AppUser user(const QString& name, const QString& role, const QString& status) {
    // Only these four fields are filled. The others keep their defaults, and
    // missingValuesLeaveEmptyCells relies on that: with no e-mail address or dates set, its three
    // cell texts come out empty.
    AppUser u;
    u.id = u"9"_s;
    u.fullName = name;
    u.role = role;
    u.status = status;
    return u;
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot with a partner ending in _data once for each
// row of that partner. The class holds no members: each test builds its own TestEnv as a local, so
// nothing is handed from one test to the next through this object.
class TestUsersPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theListAtEachWidth_data() {
        // The widths fall one into each range split at 700 and 1100: 600 below both, 900 between
        // them, 1280 above both. The object name tells which view was built, and the pager's word
        // for going back is shorter on the narrowest.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("previous");
        QTest::newRow("mobile") << 600 << "usersRolesMobile"
                                << "Prev";
        QTest::newRow("tablet") << 900 << "usersRolesTablet"
                                << "Previous";
        QTest::newRow("desktop") << 1280 << "usersRolesDesktop"
                                 << "Previous";
    }
    void theListAtEachWidth() {
        QFETCH(int, width);
        QFETCH(QString, variant);
        QFETCH(QString, previous);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, width);
        QVERIFY(view);
        QCOMPARE(view->objectName(), variant);
        // Ten rows fill a page. With three pages in all, as checked below, the server's list must
        // hold 21 to 30 users for this test to pass.
        QCOMPARE(view->table()->rows().size(), 10);
        // The rows came after the page was shown: the table grows to hold all ten.
        UserRow* last = view->table()->rows().last();
        // The lower edge of the last row is put into the table's coordinates and must lie within
        // the table. A row that starts at 600 and is 60 high, for example, needs a table at least
        // 660 high. It is waited for because the layout follows after the rows are made.
        QVERIFY(waitUntil([&] {
            return last->isVisible() && last->height() > 0 &&
                   last->mapTo(view->table(), QPoint(0, last->height())).y() <=
                       view->table()->height();
        }));
        QCOMPARE(view->table()->pager()->previousButton()->text(), previous);
        QVERIFY(!view->table()->pager()->previousButton()->isEnabled());
        QVERIFY(view->table()->pager()->nextButton()->isEnabled());
        // Below 700 the pager tells the place as words, from there on as numbered pages, so each
        // form is read only at the widths that use it.
        if (width < 700) {
            QCOMPARE(view->table()->pageText()->text(), u"1 / 3"_s);
        } else {
            QCOMPARE(view->table()->pagerNumbers()->totalPages(), 3);
        }
        // The frame must switch at the same widths as the view: 600 gives Mobile, 900 Tablet and
        // 1280 Desktop.
        QCOMPARE(view->frame()->kind(), width >= 1100  ? MainPageFrame::Kind::Desktop
                                        : width >= 700 ? MainPageFrame::Kind::Tablet
                                                       : MainPageFrame::Kind::Mobile);
        QVERIFY(view->tabs()->usersTab()->isSelected());
        QVERIFY(!view->errorBanner()->isVisibleTo(view));
        // Narrow kinds keep the table at least 1100 wide, scrolling sideways.
        if (width < 1100) QVERIFY(view->table()->width() >= UsersRolesView::kTableMinWidth);
        // Nothing is waited for after this click: the page number and the rows must change within
        // the call. The first row is then compared with the controller's own page, so the two
        // cannot drift apart unnoticed.
        view->table()->pager()->nextButton()->click();
        QCOMPARE(view->controller()->page(), 2);
        QCOMPARE(view->table()->rows().first()->user().id,
                 view->controller()->pagedUsers().first().id);
    }

    void rowLooks_data() {
        // The colours are written as alpha, red, green, blue. Their u suffix makes them unsigned
        // like QRgb, which matters because Qt Test checks each value's type against that of its
        // column.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QRgb>("roleText");
        QTest::addColumn<QRgb>("roleBackground");
        QTest::addColumn<QRgb>("statusText");
        QTest::addColumn<QRgb>("statusDot");
        QTest::addColumn<QStringList>("menu");
        // The menu for everyone who is not suspended. An inactive user is offered "Suspend user"
        // too, not "Activate user"; that entry is for the suspended alone.
        const QStringList suspendable{"View user", "Suspend user", "Delete user"};
        QTest::newRow("Admin in any case, active")
            << "aDMIN"
            << "Active" << 0xFFB54708u << 0xFFFFFAEBu << 0xFF027A48u << 0xFF12B76Au << suspendable;
        // The blanks must not keep the role from getting its colours, and must still be there in
        // the pill's text, which is compared with the role exactly as given. The row above does
        // the same for upper and lower case.
        QTest::newRow("manager with blanks, inactive") << " manager "
                                                       << "Inactive" << 0xFF175CD3u << 0xFFEFF8FFu
                                                       << 0xFF344054u << 0xFF667085u << suspendable;
        QTest::newRow("Cashier, suspended")
            << "Cashier"
            << "Suspended" << 0xFF344054u << 0xFFF2F4F7u << 0xFFB42318u << 0xFFF04438u
            << QStringList{"View user", "Activate user", "Delete user"};
        // A role without a look of its own takes the same grey text and background as "Cashier".
        QTest::newRow("custom role") << "Driver"
                                     << "Inactive" << 0xFF344054u << 0xFFF2F4F7u << 0xFF344054u
                                     << 0xFF667085u << suspendable;
    }
    void rowLooks() {
        QFETCH(QString, role);
        QFETCH(QString, status);
        QFETCH(QRgb, roleText);
        QFETCH(QRgb, roleBackground);
        QFETCH(QRgb, statusText);
        QFETCH(QRgb, statusDot);
        QFETCH(QStringList, menu);
        TestEnv env;
        // The row is built by itself, without a page or table. This object is what the columns are
        // made with; declared before the row, it is destroyed after it.
        QObject table;
        UserRow row(UserRow::makeColumns(&table), user(u"Kemi"_s, role, status), false);
        QCOMPARE(row.rolePill()->text(), role);  // shown as held
        QCOMPARE(row.rolePill()->foreground().rgba(), roleText);
        QCOMPARE(row.rolePill()->background().rgba(), roleBackground);
        QCOMPARE(row.statusPill()->text(), status);
        QCOMPARE(row.statusPill()->foreground().rgba(), statusText);
        QCOMPARE(row.statusPill()->dotColor().rgba(), statusDot);
        // The menu is opened directly and its entries are read while it is up. The QPointer turns
        // null by itself should the menu be deleted.
        QPointer<KitMenu> opened = UserActions::openMenu(&row, row.user(), QPoint(10, 10), {});
        QCOMPARE(entryTexts(opened), menu);
        opened->close();
    }

    void missingValuesLeaveEmptyCells() {
        TestEnv env;
        AppUser nameless = user(QString(), u"Staff"_s, u"Inactive"_s);
        nameless.image = u"avatars/nowhere.png"_s;  // a picture that cannot be loaded
        QObject table;
        UserRow row(UserRow::makeColumns(&table), nameless, false);
        // A user without a name gets no name label at all, rather than an empty one. Code that
        // reads nameLabel() therefore has to check it for null, as showsThePage does further down.
        QVERIFY(!row.nameLabel());
        // The letter is the first character, neither trimmed nor put in upper case: "ada" gives
        // "a" and " ada" gives a blank. An empty name has no first character and gives "U".
        QCOMPARE(UserAvatar::fallbackLetter(QString()), u"U"_s);
        QCOMPARE(UserAvatar::fallbackLetter(u" ada"_s), u" "_s);  // as held
        QCOMPARE(UserAvatar::fallbackLetter(u"ada"_s), u"a"_s);
        // The three cells are the e-mail address, the date added and the last activity. A missing
        // value leaves its cell empty, with no dash or other filler.
        QCOMPARE(row.cellTexts(), (QStringList{QString(), QString(), QString()}));
        // The picture fails only some time after the row is built, so the state is waited for.
        // After that something must still be drawn in its place, hence the check for a pixmap that
        // is not null.
        QVERIFY(waitUntil(
            [&row] { return row.avatar()->image()->state() == NetworkImage::State::Failed; }));
        QVERIFY(!row.avatar()->image()->shownPixmap().isNull());
    }

    // Suspend through the row menu and the real dialog; a dismissed or cancelled dialog sends
    // nothing.
    void suspendAfterConfirmation_data() {
        QTest::addColumn<QString>("answer");  // confirm, cancel, outside
        QTest::newRow("confirmed") << "confirm";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("tap outside") << "outside";
    }
    void suspendAfterConfirmation() {
        QFETCH(QString, answer);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        UserRow* row = rowOf(view, u"Chidi Obi"_s);
        QVERIFY(row);
        // The test rests on this user starting as inactive, which also shows that a suspension
        // does not need an active user.
        QCOMPARE(row->user().status, u"Inactive"_s);
        KitMenu* menu = openRowMenu(row);
        QVERIFY(menu);
        choose(menu, u"Suspend user"_s);
        ConfirmActionDialog* dialog = openDialog();
        QVERIFY(dialog);
        // These are the options the dialog was given, so words and colours are checked without
        // looking for the widgets that show them.
        QCOMPARE(dialog->options().title, u"Suspend"_s);
        QCOMPARE(dialog->options().message, u"Are you sure you want to suspend user?"_s);
        QCOMPARE(dialog->options().confirmText, u"Suspend"_s);
        QCOMPARE(dialog->options().confirmBg, QColor::fromRgb(0xF04438));
        QCOMPARE(dialog->options().iconBg, QColor::fromRgb(0xFEF3F2));
        // The third case closes the dialog from outside, with neither button pressed, which must
        // count as no consent.
        if (answer == "confirm"_L1)
            dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->click();
        else if (answer == "cancel"_L1)
            dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s)->click();
        else
            DialogHost::closeTop();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        if (answer != "confirm"_L1) {
            // That nothing is sent cannot be waited for by a condition, so the test gives a
            // request 50 ms to show up in the log before it counts none.
            QTest::qWait(50);
            QCOMPARE(requestsTo(env.server(), u"PUT"_s, u"/api/toggleUserStatus/"_s), 0);
            return;
        }
        // The row is looked up again at each poll instead of using the one found earlier, because
        // rows are refilled in place and may come to show another user.
        QVERIFY(waitUntil(
            [view] { return rowOf(view, u"Chidi Obi"_s)->user().status == "Suspended"_L1; }));
        QCOMPARE(Snackbar::latestMessage(), u"Suspended Chidi Obi"_s);
        QCOMPARE(rowOf(view, u"Chidi Obi"_s)->statusPill()->text(), u"Suspended"_s);
    }

    void activateAndDeleteAfterConfirmation() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        // Only listed rows can be found, so the filter first brings the suspended users onto the
        // page.
        view->filters()->pills().at(3)->click();  // "Suspended"
        UserRow* row = rowOf(view, u"Segun Ojo"_s);
        QVERIFY(row);
        choose(openRowMenu(row), u"Activate user"_s);
        ConfirmActionDialog* dialog = openDialog();
        QCOMPARE(dialog->options().title, u"Activate"_s);
        QCOMPARE(dialog->options().confirmTextColor, QColor::fromRgb(0x027948));
        dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->click();
        // Active now, so the suspended filter lets the row go.
        QVERIFY(waitUntil([view] { return !rowOf(view, u"Segun Ojo"_s); }));
        QCOMPARE(Snackbar::latestMessage(), u"Activated Segun Ojo"_s);

        // The next user is not suspended and would not be listed under the filter chosen above.
        view->filters()->pills().at(0)->click();  // "All"
        row = rowOf(view, u"Chidi Obi"_s);
        // The whole list is counted, not the rows in view. A page fills up from the one after it,
        // so ten rows may still be ten after a deletion.
        const int before = int(view->controller()->users().size());
        choose(openRowMenu(row), u"Delete user"_s);
        dialog = openDialog();
        QCOMPARE(dialog->options().message, u"Are you sure you want to delete user?"_s);
        dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->click();
        QVERIFY(
            waitUntil([view, before] { return view->controller()->users().size() == before - 1; }));
        QVERIFY(!rowOf(view, u"Chidi Obi"_s));
        QCOMPARE(Snackbar::latestMessage(), u"User deleted"_s);
    }

    // A suspension or activation whose answer went wrong. Lost (carried out or not): it is told
    // as unknown, never as failed, and the row keeps its status; the next press reads the list
    // before anything goes: a change that is there already is said to be and nothing is sent, one
    // that is not goes out once. Refused: told as failed, and the next press sends again.
    void aStatusChangeWhoseAnswerWentWrong_data() {
        QTest::addColumn<bool>("activate");
        QTest::addColumn<FirstAnswer::Kind>("first");
        // Each way the first answer can go wrong is run for both directions of the change, and the
        // row's name is put together from the two.
        for (bool activate : {false, true})
            for (FirstAnswer::Kind kind : FirstAnswer::kAll)
                QTest::addRow("%s, %s", activate ? "activate" : "suspend", FirstAnswer::name(kind))
                    << activate << kind;
    }
    void aStatusChangeWhoseAnswerWentWrong() {
        QFETCH(bool, activate);
        QFETCH(FirstAnswer::Kind, first);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 800));
        UsersRolesView* view = openUsersPage(env, 1280);
        QVERIFY(view);
        UsersRolesController* c = view->controller();
        if (activate) WindowInput::click(view->filters()->pills().at(3));  // "Suspended"
        // Each direction needs a user who starts in the right state: a suspended one to activate,
        // an inactive one to suspend.
        const QString name = activate ? u"Segun Ojo"_s : u"Chidi Obi"_s;
        const QString entry = activate ? u"Activate user"_s : u"Suspend user"_s;
        const QString before = activate ? u"Suspended"_s : u"Inactive"_s;
        const QString after = activate ? u"Active"_s : u"Suspended"_s;
        QVERIFY(rowOf(view, name));
        // The status is later read from the controller by id. After an activation the row leaves
        // the suspended filter, so there would be no row left to read it from.
        const QString id = rowOf(view, name)->user().id;
        // A fresh count of the log at each call, not a stored number, so the same lambda serves
        // before and after the second press.
        const auto puts = [&] {
            return requestsTo(env.server(), u"PUT"_s, u"/api/toggleUserStatus/"_s);
        };
        const auto reads = [&] { return requestsTo(env.server(), u"GET"_s, u"/api/allUsers"_s); };

        // Only the first press meets the altered answer: the overrides are cleared straight after
        // it, so the list read and any second request are answered as usual. The bracketed part of
        // the route matches the user's id.
        FirstAnswer::answer(env.server(), u"PUT"_s, u"/api/toggleUserStatus/([^/]+)"_s, first);
        const QString told = pressAndConfirm(view, name, entry);
        env.server()->clearOverrides();
        // One request and no more: a lost answer must not be followed by a silent second try. The
        // status held must be the old one even where the server has stored the change, since
        // nobody has confirmed it yet.
        QCOMPARE(puts(), 1);
        QCOMPARE(c->userById(id)->status, before);
        if (FirstAnswer::unknown(first)) {
            QVERIFY2(told.contains(u"may have been"_s), qPrintable(told));
        } else {
            QCOMPARE(told, u"Server error"_s);
        }

        // The row offers the same change again.
        const int readsBefore = reads();
        const QString second = pressAndConfirm(view, name, entry);
        // Worked through: lost but stored ends with 1 PUT and 1 more read, because the read finds
        // the change. Lost and not stored ends with 2 PUTs and 1 more read. Refused ends with 2
        // PUTs and no read, as its outcome is known. That last case also shows that a change that
        // succeeds is put into the list without reading it again.
        QCOMPARE(puts(), FirstAnswer::stores(first) ? 1 : 2);
        QCOMPARE(reads(), readsBefore + (FirstAnswer::unknown(first) ? 1 : 0));
        if (FirstAnswer::stores(first)) {
            QCOMPARE(second, name +
                                 (activate ? u" is already active"_s : u" is already suspended"_s) +
                                 u": your earlier change was stored. Nothing was sent again."_s);
        } else {
            QCOMPARE(second, (activate ? u"Activated "_s : u"Suspended "_s) + name);
        }
        // Whichever way it went, by a request or by the list read again, the controller ends with
        // the new status.
        QCOMPARE(c->userById(id)->status, after);
    }

    // A deletion whose answer went wrong. Lost (carried out or not): told as unknown, with the
    // user's name, as a deletion; the row stays. The next "Delete user" reads the list first: a
    // user who is gone leaves the list, is said to be deleted, and nothing is sent; one still
    // listed is deleted once. Refused: told as failed, and the next press sends again.
    void aDeletionWhoseAnswerWentWrong_data() {
        QTest::addColumn<FirstAnswer::Kind>("first");
        for (FirstAnswer::Kind kind : FirstAnswer::kAll)
            QTest::newRow(FirstAnswer::name(kind)) << kind;
    }
    void aDeletionWhoseAnswerWentWrong() {
        QFETCH(FirstAnswer::Kind, first);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 800));
        UsersRolesView* view = openUsersPage(env, 1280);
        QVERIFY(view);
        UsersRolesController* c = view->controller();
        const QString name = u"Chidi Obi"_s;
        QVERIFY(rowOf(view, name));
        // Kept now, since the end of the test asks for this id when there is no row left to take
        // it from.
        const QString id = rowOf(view, name)->user().id;
        const auto deletes = [&] {
            return requestsTo(env.server(), u"DELETE"_s, u"/api/deleteUser/"_s);
        };
        const auto reads = [&] { return requestsTo(env.server(), u"GET"_s, u"/api/allUsers"_s); };

        FirstAnswer::answer(env.server(), u"DELETE"_s, u"/api/deleteUser/([^/]+)"_s, first);
        const QString told = pressAndConfirm(view, name, u"Delete user"_s);
        env.server()->clearOverrides();
        QCOMPARE(deletes(), 1);
        // The row must stay after the first press even if the server did delete the user: an
        // unknown outcome may not look like a finished one.
        QVERIFY(rowOf(view, name));
        // Only the start of the sentence is compared here; its full wording is checked in
        // aUserWithoutANameIsNamedByEmail.
        if (FirstAnswer::unknown(first)) {
            QVERIFY2(told.startsWith(u"No answer came through; Chidi Obi may have been deleted"_s),
                     qPrintable(told));
        } else {
            QCOMPARE(told, u"Server error"_s);
        }

        const int readsBefore = reads();
        const QString second = pressAndConfirm(view, name, u"Delete user"_s);
        // The same sum as for a status change: a lost answer costs one read of the list before
        // anything is sent, and a second DELETE goes out only if the first was not stored.
        QCOMPARE(reads(), readsBefore + (FirstAnswer::unknown(first) ? 1 : 0));
        QCOMPARE(deletes(), FirstAnswer::stores(first) ? 1 : 2);
        if (FirstAnswer::stores(first))
            QCOMPARE(second,
                     u"Chidi Obi was deleted: your earlier deletion was stored. Nothing was sent "
                     u"again."_s);
        else
            QCOMPARE(second, u"User deleted"_s);
        // The notice may come before the row leaves, so the row is waited for. The controller is
        // asked as well, because a missing row alone could also come from a filter or another
        // page.
        QVERIFY(waitUntil([&] { return !rowOf(view, name); }));
        QVERIFY(!c->userById(id));
    }

    // A user the server gives no name is named by their e-mail address in every sentence about
    // them: a change told, one whose answer was lost, and what the list read again found of it.
    void aUserWithoutANameIsNamedByEmail_data() {
        // Each row gives the entry, what happens to the answer, and the full notice expected last.
        // With "again" set, the notice of the second press is the one compared, and the first only
        // sets the scene.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("lost");   // the answer lost after the server carried it out
        QTest::addColumn<bool>("again");  // then the same entry chosen again
        QTest::addColumn<QString>("told");
        const QString suspend = u"Suspend user"_s;
        const QString remove = u"Delete user"_s;
        QTest::newRow("suspended")
            << suspend << false << false << u"Suspended no.name@adaeze.test"_s;
        QTest::newRow("suspension lost")
            << suspend << true << false
            << u"No answer came through; no.name@adaeze.test may have been suspended. Choose it "
               u"again to check: it is sent again only if it was not stored."_s;
        QTest::newRow("suspension lost, chosen again")
            << suspend << true << true
            << u"no.name@adaeze.test is already suspended: your earlier change was stored. "
               u"Nothing was sent again."_s;
        QTest::newRow("deletion lost")
            << remove << true << false
            << u"No answer came through; no.name@adaeze.test may have been deleted. Choose Delete "
               u"user again to check: it is sent again only if it was not stored."_s;
        QTest::newRow("deletion lost, chosen again")
            << remove << true << true
            << u"no.name@adaeze.test was deleted: your earlier deletion was stored. Nothing was "
               u"sent again."_s;
    }
    void aUserWithoutANameIsNamedByEmail() {
        QFETCH(QString, entry);
        QFETCH(bool, lost);
        QFETCH(bool, again);
        QFETCH(QString, told);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 800));
        UsersRolesView* view = openUsersPage(env, 1280);
        QVERIFY(view);
        const QString email = u"no.name@adaeze.test"_s;
        QVERIFY(rowOf(view, email));
        // The test needs a user whose name really is empty. If the demo data gave this one a name,
        // the sentences would rightly use it and the test would no longer show anything about the
        // address.
        QVERIFY(rowOf(view, email)->user().fullName.isEmpty());
        const bool deletion = entry == u"Delete user"_s;
        if (lost)
            ServerAnswers::loseAfterStoring(
                env.server(), deletion ? u"DELETE"_s : u"PUT"_s,
                deletion ? u"/api/deleteUser/([^/]+)"_s : u"/api/toggleUserStatus/([^/]+)"_s,
                ServerAnswers::Lost::Dropped);
        QString said = pressAndConfirm(view, email, entry);
        // The usual answers are back before the second press, so it can read the list and learn
        // that the change was stored.
        if (again) {
            env.server()->clearOverrides();
            said = pressAndConfirm(view, email, entry);
        }
        QCOMPARE(said, told);
    }

    // A deletion whose answer was lost, and a list that still shows the user when read again (it
    // lags behind the deletion): the next press deletes again, and the server's "not found" then
    // tells that the user is gone: the row leaves and no error is told.
    void aNotFoundAfterALostDeletionMeansGone() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 800));
        UsersRolesView* view = openUsersPage(env, 1280);
        QVERIFY(view);
        const QString name = u"Chidi Obi"_s;
        QVERIFY(rowOf(view, name));
        const QString id = rowOf(view, name)->user().id;
        // The user as the server lists them, kept for the lagging list below.
        const QJsonValue held = env.server()->withState([&id](DemoState& s) {
            // Ids are compared as text by way of QVariant, so one held as a JSON number matches
            // the string id of the row as well.
            for (const QJsonValue& p :
                 std::as_const(s.usersRoles.people[DemoState::kDemoCompanyId]))
                if (p[u"id"_s].toVariant().toString() == id) return p;
            return QJsonValue();
        });
        QVERIFY(held.isObject());
        ServerAnswers::loseAfterStoring(env.server(), u"DELETE"_s, u"/api/deleteUser/([^/]+)"_s,
                                        ServerAnswers::Lost::Dropped);
        QVERIFY(pressAndConfirm(view, name, u"Delete user"_s).contains(u"may have been deleted"_s));
        env.server()->clearOverrides();
        // The usual answer is fetched before the override takes its place, and is wrapped: it
        // makes the real list, to which the deleted user is added back. The array taken from the
        // body is a copy, so it has to be inserted again for the addition to count.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s,
                               [usual = env.server()->usual(u"GET"_s, u"/api/allUsers"_s), held](
                                   const DevRequest& r, DemoState& s) {
                                   QJsonObject body =
                                       QJsonDocument::fromJson(usual(r, s).body).object();
                                   QJsonArray users = body.value(u"data"_s).toArray();
                                   users.append(held);
                                   body.insert(u"data"_s, users);
                                   return DevResponse::json(200, body);
                               });

        const QString second = pressAndConfirm(view, name, u"Delete user"_s);
        // The first DELETE was carried out but its answer dropped. The second goes out because the
        // list still shows the user, and it meets the usual handler, which no longer finds them.
        QCOMPARE(requestsTo(env.server(), u"DELETE"_s, u"/api/deleteUser/"_s), 2);
        QCOMPARE(second, u"Chidi Obi was deleted already: your earlier deletion was stored."_s);
        QVERIFY(waitUntil([&] { return !rowOf(view, name); }));
    }

    // While a change of a user is on its way (its answer held), neither the row menu nor the
    // user's profile offers a change or a deletion again; once it is told, both do.
    void nothingIsOfferedWhileAChangeIsOnItsWay_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("suspension") << "Suspend user";
        QTest::newRow("deletion") << "Delete user";
    }
    void nothingIsOfferedWhileAChangeIsOnItsWay() {
        QFETCH(QString, entry);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 800));
        UsersRolesView* view = openUsersPage(env, 1280);
        QVERIFY(view);
        const bool deletion = entry == u"Delete user"_s;
        const QString method = deletion ? u"DELETE"_s : u"PUT"_s;
        const QString route =
            deletion ? u"/api/deleteUser/([^/]+)"_s : u"/api/toggleUserStatus/([^/]+)"_s;
        AnswerGate gate;
        // The gate wraps the usual handler, so the server will carry out the real change and only
        // its answer waits until release().
        env.server()->override(method, route, gate.hold(env.server()->usual(method, route)));
        UserRow* row = rowOf(view, u"Chidi Obi"_s);
        QVERIFY(row);
        choose(openRowMenu(row), entry);
        ConfirmActionDialog* dialog = openDialog();
        QVERIFY(dialog);
        WindowInput::click(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        // The request is in the log although its answer is still held. From here until release()
        // the change counts as being on its way, and the checks in between depend on that.
        QVERIFY(waitUntil([&] { return requestsTo(env.server(), method, u"/api/"_s) == 1; }));

        KitMenu* menu = openRowMenu(rowOf(view, u"Chidi Obi"_s));
        QVERIFY(menu);
        // "View user" changes nothing, so it stays on offer while the other entries are gone
        // altogether.
        QCOMPARE(entryTexts(menu), QStringList{u"View user"_s});
        choose(menu, u"View user"_s);
        UserProfileView* profile = nullptr;
        // The page can be current before its view shows or has its buttons, so all three are
        // waited for. Each poll starts from the current page again and leaves a null pointer if it
        // is not a profile.
        QVERIFY(waitUntil([&] {
            auto* page = qobject_cast<UserProfile*>(Navigator::instance().currentPage());
            profile = page ? TestLayout::visible<UserProfileView>(page) : nullptr;
            return profile && profile->statusButton();
        }));
        // Here the buttons stay in place but are disabled, whereas the row menu drops its entries.
        QVERIFY(!profile->statusButton()->isEnabled());
        QVERIFY(!profile->removeButton()->isEnabled());
        // The presses reach the held-back buttons, which do nothing with them.
        QCOMPARE(WindowInput::pressAnyway(profile->statusButton()), profile->statusButton());
        QCOMPARE(WindowInput::pressAnyway(profile->removeButton()), profile->removeButton());
        // A dialog opened by either press would have had time to appear by now, so a count of zero
        // means that the presses had no effect.
        TestLayout::settle();
        QCOMPARE(DialogHost::openCount(), 0);

        // Cleared before the release, so the notice waited for can only come from the answer that
        // was held.
        Snackbar::clearAll();
        gate.release();
        QVERIFY(waitUntil([] { return !Snackbar::latestMessage().isEmpty(); }));
        QCOMPARE(Snackbar::latestMessage(),
                 deletion ? u"User deleted"_s : u"Suspended Chidi Obi"_s);
        // Still a single request: the presses made in the meantime have not queued a second one
        // for later.
        QCOMPARE(requestsTo(env.server(), method, u"/api/"_s), 1);
        // profile is a plain pointer into that page, so nothing may be read through it once the
        // page is left.
        if (deletion) return;  // the profile leaves for the list
        QVERIFY(waitUntil([&] {
            return profile && profile->statusButton() && profile->statusButton()->isEnabled();
        }));
        QVERIFY(profile->removeButton()->isEnabled());
    }

    void viewUserOpensTheProfileOnTop() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        choose(openRowMenu(rowOf(view, u"Funke Adeyemi"_s)), u"View user"_s);
        QVERIFY(waitUntil([] {
            return qobject_cast<UserProfile*>(Navigator::instance().currentPage()) != nullptr;
        }));
        QCOMPARE(qobject_cast<UserProfile*>(Navigator::instance().currentPage())->user().fullName,
                 u"Funke Adeyemi"_s);
        // The profile lies over the list instead of replacing it, so going back leads to the same
        // list.
        QCOMPARE(Navigator::instance().depth(), 2);
    }

    void filtersDriveTheTable() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        UsersFilterRow* filters = view->filters();
        filters->pills().at(3)->click();
        QCOMPARE(view->controller()->filter(), UsersFilter::suspended);
        for (UserRow* row : view->table()->rows()) QCOMPARE(row->user().status, u"Suspended"_s);
        // The chosen pill shows on the brand colour, the others on their light grey.
        const auto backgroundOf = [](QWidget* pill) {
            // The pixel is taken halfway across and 3 down from the top, which is above the words,
            // so it shows the background and not a letter.
            const QImage image = pill->grab().toImage();
            return image.pixelColor(image.width() / 2, 3);
        };
        QCOMPARE(backgroundOf(filters->pills().at(3)), AppColor::primaryColor);
        QCOMPARE(backgroundOf(filters->pills().at(0)), QColor::fromRgb(0xF2F4F7));

        // The role drop-down lists the loaded roles and filters by the one chosen.
        KitMenu* menu = filters->roleFilter()->openMenu();
        // Only the first three entries are compared. "All Roles" must lead, followed by the
        // server's roles in their order.
        QCOMPARE(entryTexts(menu).mid(0, 3), (QStringList{"All Roles", "Admin", "Manager"}));
        for (QAction* action : menu->actions())
            if (action->text() == "Cashier"_L1) action->trigger();
        QCOMPARE(view->controller()->roleFilter(), u"Cashier"_s);
        QCOMPARE(filters->roleFilter()->label(), u"Cashier"_s);
        QStringList shown;
        for (UserRow* row : view->table()->rows()) shown << row->user().fullName;
        // The two filters work together: of the suspended users only those with the chosen role
        // are left, here a single one.
        QCOMPARE(shown, QStringList{u"Ada Umeh"_s});

        // Nothing left: the empty state.
        filters->pills().at(1)->click();
        QCOMPARE(view->table()->bodyState(), UsersTable::BodyState::Empty);
        // With no rows, "every row is ticked" would be true of nothing at all. The head box must
        // still read as unticked, both at first and after a tap.
        QVERIFY(!view->table()->headCheckBox()->isChecked());
        view->table()->headCheckBox()->tapped();
        QVERIFY(!view->table()->headCheckBox()->isChecked());
        QVERIFY(!view->table()->pager()->previousButton()->isEnabled());
        QVERIFY(!view->table()->pager()->nextButton()->isEnabled());
    }

    // The rows are refilled in place as the page changes length: each row shown holds the texts,
    // pills and tick of its user of the page, and no row of an earlier, longer page is left in
    // view.
    void rowsFollowThePageAsItShrinksAndGrows_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("desktop") << 1280;
    }
    void rowsFollowThePageAsItShrinksAndGrows() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, width);
        QVERIFY(view);
        UsersRolesController* c = view->controller();
        UsersTable* table = view->table();
        UsersFilterRow* filters = view->filters();
        // Compares the table with the controller's current page, row by row. A failed check
        // returns from this lambda only, so the steps after it still run; the step's name in the
        // message tells which one failed.
        const auto showsThePage = [&](const char* step) {
            const QList<AppUser> users = c->pagedUsers();
            const QList<UserRow*> rows = table->rows();
            QVERIFY2(rows.size() == users.size(), step);
            // All the table's UserRow children are counted, not just those rows() gives. A row
            // left over from a longer page would show up here: after going from ten users to one,
            // a second visible row makes the count 2 instead of 1.
            int inView = 0;
            for (UserRow* row : table->findChildren<UserRow*>())
                if (row->isVisible()) ++inView;
            QVERIFY2(inView == users.size(), step);
            for (qsizetype i = 0; i < users.size(); ++i) {
                const AppUser& user = users[i];
                UserRow* row = rows[i];
                QVERIFY2(row->isVisible(), step);
                // A user without a name has no label, which counts as an empty text. Where there
                // is a label it must also be visible, since a row refilled from a nameless user to
                // a named one has to show it again.
                QCOMPARE(row->nameLabel() ? row->nameLabel()->text() : QString(), user.fullName);
                if (row->nameLabel()) QVERIFY(row->nameLabel()->isVisible());
                QCOMPARE(row->cellTexts(), (QStringList{user.email, user.dateAddedLabel(),
                                                        user.lastActive.value_or(QString())}));
                QCOMPARE(row->rolePill()->text(), user.role);
                // The colours expected are asked of UserPills for this user, so this checks that
                // the refilled pill follows its user; the colour values themselves are checked in
                // rowLooks.
                QCOMPARE(row->rolePill()->foreground(), UserPills::roleLook(user.role).text);
                QCOMPARE(row->statusPill()->text(), user.status);
                QCOMPARE(row->statusPill()->dotColor(), UserPills::statusLook(user.status).dot);
                QCOMPARE(row->isTicked(), c->selectedUserIds().contains(user.id));
            }
        };
        QCOMPARE(table->rows().size(), 10);
        // From here the page goes from ten rows to the suspended users, to one, to none, back to
        // ten and on to the last page, so rows are both put away and taken up again.
        showsThePage("first page");
        filters->pills().at(3)->click();  // "Suspended"
        showsThePage("suspended");
        for (QAction* action : filters->roleFilter()->openMenu()->actions())
            if (action->text() == "Cashier"_L1) action->trigger();
        QCOMPARE(table->rows().size(), 1);  // Ada Umeh
        showsThePage("suspended cashiers");
        filters->pills().at(1)->click();  // "Active": none
        QCOMPARE(table->bodyState(), UsersTable::BodyState::Empty);
        showsThePage("active cashiers");
        // The role filter is still on "Cashier" after this click; only both resets together bring
        // everyone back.
        filters->pills().at(0)->click();  // "All"
        for (QAction* action : filters->roleFilter()->openMenu()->actions())
            if (action->text() == "All Roles"_L1) action->trigger();
        QCOMPARE(table->rows().size(), 10);
        showsThePage("everyone again");
        // The page has been the first all along, so two presses lead to page 3.
        table->pager()->nextButton()->click();
        table->pager()->nextButton()->click();
        QCOMPARE(c->page(), 3);
        showsThePage("last page");

        // A refilled row's tick ticks the user it shows now.
        table->rows().at(0)->checkBox()->tapped();
        QVERIFY(c->selectedUserIds().contains(c->pagedUsers().at(0).id));
        showsThePage("ticked");
    }

    // A role filter whose role the roles reload dropped shows "All Roles", and the controller
    // follows what shows after the frame.
    void vanishedRoleFilterFallsBack() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        // The filter is set while its role still exists; the override below then takes that role
        // away, leaving "Admin" as the only one the server names.
        view->controller()->setRoleFilter(u"Cashier"_s);
        env.server()->override(u"GET"_s, u"/api/roles"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"status", "success"},
                                 {"roles", QJsonArray{QJsonObject{{"name", "Admin"}}}}});
        });
        // awaitTask runs the reload to its end, so the label can be compared right after it. The
        // controller's own value follows later and is therefore waited for.
        awaitTask(view->controller()->fetchRoles());
        QCOMPARE(view->filters()->roleFilter()->label(), u"All Roles"_s);
        QVERIFY(waitUntil([view] { return view->controller()->roleFilter() == "All Roles"_L1; }));
    }

    void headBoxTicksThePage() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, 1280);
        view->table()->rows().at(2)->checkBox()->tapped();
        QVERIFY(view->table()->rows().at(2)->isTicked());
        // One ticked row is not the whole page, so the head box stays unticked.
        QVERIFY(!view->table()->headCheckBox()->isChecked());
        // With one row ticked and the others not, a tap ticks them all rather than clearing the
        // one. The next tap, with all ticked, clears every row.
        view->table()->headCheckBox()->tapped();
        QVERIFY(view->table()->headCheckBox()->isChecked());
        for (UserRow* row : view->table()->rows()) QVERIFY(row->isTicked());
        view->table()->headCheckBox()->tapped();
        for (UserRow* row : view->table()->rows()) QVERIFY(!row->isTicked());
    }

    // A failed first load shows the failure only, in place of the rows: no banner above and no
    // "No users found" under it, since nothing was read. "Retry" lists the users. A reload that
    // fails over listed users keeps them and says so above the table.
    void failedFirstLoadShowsTheFailureOnly_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("tablet") << 900;
        QTest::newRow("mobile") << 380;
    }
    void failedFirstLoadShowsTheFailureOnly() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Set before the page opens, because the first load starts with it. The blanks around the
        // message do not matter here: the text is compared trimmed.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(500, QJsonObject{{"message", "  Database down  "}});
        });
        UsersRolesView* view = openUsersPage(env, width);
        QCOMPARE(view->table()->bodyState(), UsersTable::BodyState::Failed);
        LoadFailurePanel* failure = view->table()->failurePanel();
        QVERIFY(failure->isVisibleTo(view));
        QCOMPARE(failure->title(), u"We couldn't load users"_s);
        QCOMPARE(failure->failure().trimmed(), u"Database down"_s);
        QVERIFY(!view->errorBanner()->isVisibleTo(view));
        // In view, also in a narrow window where the table moves sideways.
        QVERIFY(waitUntil([failure] {
            return WindowInput::wholeInView(failure->findChild<QLabel*>(u"loadFailureTitle"_s)) &&
                   WindowInput::wholeInView(failure->retryButton());
        }));
        // Every label of the view is looked at, since the words might stand anywhere in it. Hidden
        // labels pass: the empty state may exist as long as it does not show.
        for (QLabel* label : view->findChildren<QLabel*>())
            QVERIFY2(!label->isVisibleTo(view) || (label->text() != u"No users found"_s &&
                                                   label->text() != u"Try changing filters."_s),
                     qPrintable(label->text()));

        // The server must answer normally again before the press, or "Retry" would only bring the
        // failure back.
        env.server()->clearOverrides();
        WindowInput::click(failure->retryButton());
        QVERIFY(waitUntil([view] { return view->table()->rows().size() == 10; }));
        QVERIFY(!failure->isVisibleTo(view));
        QVERIFY(!view->errorBanner()->isVisibleTo(view));

        // The same failure once more, but now over a filled list, where it has to show as a banner
        // and leave the ten rows alone.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(500, QJsonObject{{"message", "Database down"}});
        });
        awaitTask(view->controller()->refreshUsers());
        QCOMPARE(view->table()->rows().size(), 10);
        QVERIFY(view->errorBanner()->isVisibleTo(view));
        QCOMPARE(view->errorText()->text(), u"Database down"_s);
    }

    // "Retry" hides the failure that holds it: the focus stays on the table where the user is,
    // which neither scrolls nor hands the focus to a widget further down.
    void retryKeepsThePlace() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(500, QJsonObject{{"message", "Database down"}});
        });
        UsersRolesView* view = openUsersPage(env, 1280);
        env.window()->resize(1280, 600);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // check of the focus below would get null without this.
        env.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.window()));
        LoadFailurePanel* failure = view->table()->failurePanel();
        QVERIFY(failure->isVisible());
        // Walks up from the panel to the nearest scroll area around it. There may be none, in
        // which case there is no position to compare and the later check is skipped.
        QScrollArea* scroller = nullptr;
        for (QWidget* w = failure; w && !scroller; w = w->parentWidget())
            scroller = qobject_cast<QScrollArea*>(w);
        const int scrolledBefore = scroller ? scroller->verticalScrollBar()->value() : 0;

        // The answer is held so that the time between the press and the outcome can be looked at;
        // otherwise the panel might be back before the checks run.
        AnswerGate gate;
        env.server()->override(
            u"GET"_s, u"/api/allUsers"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(500, QJsonObject{{"message", "Still down"}});
            }));
        WindowInput::click(failure->retryButton());
        // Handles what the press has queued. The retry cannot finish here, since its answer is
        // still held.
        QCoreApplication::processEvents();
        QVERIFY(!failure->isVisible());
        // Hiding the widget that has the focus makes Qt pass it on along the tab order, which
        // could scroll the page to a widget further down. The table must have taken it instead.
        QCOMPARE(QApplication::focusWidget(), view->table());
        if (scroller) QCOMPARE(scroller->verticalScrollBar()->value(), scrolledBefore);
        gate.release();
        // The held answer is a failure as well, so the panel must come back; hiding it for the
        // retry was not for good.
        QVERIFY(waitUntil([failure] { return failure->isVisible(); }));
    }

    void tabsAndAddUserOpenTheirPages_data() {
        // One width on each side of 1100, where the pages opened change from the mobile kind to
        // the desktop kind.
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("mobile") << 600;
    }
    void tabsAndAddUserOpenTheirPages() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        UsersRolesView* view = openUsersPage(env, width);
        view->addButton()->click();
        QWidget* top = Navigator::instance().currentPage();
        QVERIFY(width >= 1100 ? qobject_cast<AddUserDesktop*>(top) != nullptr
                              : qobject_cast<AddUserMobile*>(top) != nullptr);
        // Back to the list first, because the tabs pressed next belong to the view underneath.
        Navigator::instance().back();

        view->tabs()->rolesTab()->click();
        top = Navigator::instance().currentPage();
        QVERIFY(width >= 1100 ? qobject_cast<Roles*>(top) != nullptr
                              : qobject_cast<RolesMobilePage*>(top) != nullptr);
        // A tab takes the place of the list, unlike "Add user" and the profile, which lie on top
        // of it, so the depth stays at 1.
        QCOMPARE(Navigator::instance().depth(), 1);
        // The controller is looked up again rather than reached through the view, whose page has
        // just been replaced.
        QCOMPARE(UsersRolesController::findOrRegister()->tab(), UsersTab::roles);
    }
};

}  // namespace tst_users_page

// The moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file.
// Its generated code holds the list of slots by which Qt Test finds the tests, and the program
// would not link without it.
OVRA_TEST_MAIN(tst_users_page::TestUsersPage)
#include "tst_users_page.moc"

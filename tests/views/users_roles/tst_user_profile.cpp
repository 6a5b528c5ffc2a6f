/*
 * Tests the profile page of a single user: how the details are worded, how activating and removing
 * change the page, and where it leads when the user is not in the list. Most tests start from
 * Fixture, which loads the users list first and pushes the profile over it, with one controller
 * serving both. Status changes and removal pass through a confirmation dialog, which openDialog
 * waits for and confirm accepts. Since server answers and page changes arrive later, the tests
 * wait for the visible effect before they check the rest.
 */
#include "controllers/users_roles_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/elided_label.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/users_roles/layout/user_profile/user_profile.h"
#include "views/users_roles/layout/user_profile/user_profile_desktop.h"
#include "views/users_roles/layout/user_profile/user_profile_mobile.h"
#include "views/users_roles/layout/user_profile/user_profile_tablet.h"
#include "views/users_roles/layout/users_roles_desktop.h"
#include "views/users_roles/layout/users_roles_mobile.h"
#include "views/users_roles/layout/users_roles_tablet.h"
#include "views/users_roles/widget/text_chip.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace tst_user_profile {

using namespace Qt::StringLiterals;

namespace {
// The handler holds its own copy of the list, so it can answer again on later refreshes.
DevServer::Handler usersAnswer(const QJsonArray& list) {
    return [list](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"data", list}});
    };
}

// The dialog may open some time after the click, so this waits for it. The result is null if the
// wait runs out or something else is on top.
ConfirmActionDialog* openDialog() {
    waitUntil(
        [] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()) != nullptr; });
    return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
}

// A failed QVERIFY returns from this helper only, not from the test that called it, but it still
// marks the test as failed.
void confirm() {
    ConfirmActionDialog* dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->click();
}

// The controller over `people` (no signed-in id, so statuses stay as sent), with the users list
// and a profile of `id` of the kind pushed over it.
struct Fixture {
    Fixture(const QJsonArray& people, const QString& id,
            UsersRolesKit::Kind kind = UsersRolesKit::Kind::Desktop) {
        env.signInWith(QJsonObject{{"email", "me@x.test"}}, u"token"_s);
        // The window has to be shown, because some tests check real visibility and measured
        // widths.
        env.window()->show();
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, usersAnswer(people));
        // The list page comes first, so that the profile lies over it at depth 2 and the
        // controller has its users loading.
        Navigator::instance().push(new UsersRolesDesktop, u"/UsersRoles"_s);
        c = UsersRolesController::findOrRegister();
        // A profile whose user is not in the controller gives way to the list, so it may only be
        // opened once loading has ended.
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); });
        // Only the id is filled in. The name, role and status shown by the page therefore have to
        // come from the controller's loaded user.
        AppUser opened;
        opened.id = id;
        switch (kind) {
            case UsersRolesKit::Kind::Desktop:
                page = new UserProfileDesktop(opened);
                break;
            case UsersRolesKit::Kind::Tablet:
                page = new UserProfileTablet(opened);
                break;
            case UsersRolesKit::Kind::Mobile:
                page = new UserProfileMobile(opened);
                break;
        }
        Navigator::instance().push(page, u"/UserProfile"_s);
    }
    // Declared first, so it is built before the other members and destroyed after them.
    TestEnv env{true};
    UsersRolesController* c = nullptr;
    // The Navigator may delete the page during a test; a QPointer then turns null instead of
    // dangling.
    QPointer<UserProfileView> page;
};
}  // namespace

class TestUserProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detailsAsShown_data() {
        QTest::addColumn<QJsonObject>("person");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("roleLine");
        QTest::addColumn<QStringList>("details");
        // "pending" is shown as Inactive, yet the button still offers to suspend. The role is
        // trimmed while the phone keeps its blanks. With only created_at to go by, both date
        // fields show 4 January 2020, month first.
        QTest::newRow("inactive, everything present")
            << QJsonObject{{"id", 5},
                           {"fullName", "Kemi Alade"},
                           {"email", "kemi@x.test"},
                           {"phone", " 0803 "},
                           {"role", " Manager "},
                           {"status", "pending"},
                           {"created_at", "2020-01-04T09:00:00Z"},
                           {"last_active", "ignored by the list"}}
            << "Inactive"
            << "Suspend User"
            << "Manager" << QStringList{"Kemi Alade", "kemi@x.test", " 0803 ",
                                        "Manager",    "01/04/2020",  "01/04/2020"};
        // The status is trimmed before it is matched. A blank phone or role becomes "-" and an
        // empty name stays empty; without dates the fifth value is empty and the last is "-".
        QTest::newRow("suspended with blanks, blank phone and role, no dates")
            << QJsonObject{{"id", 5},        {"fullName", ""}, {"email", "x@x.test"},
                           {"phone", "   "}, {"role", "  "},   {"status", " Suspended "}}
            << "Suspended"
            << "Activate User"
            << "-" << QStringList{"", "x@x.test", "-", "-", "", "-"};
        // With no "status" sent, isActive 1 decides. A missing email stays empty, whereas a
        // missing phone becomes "-".
        QTest::newRow("active") << QJsonObject{{"id", 5},
                                               {"fullName", "Ada"},
                                               {"isActive", 1},
                                               {"role", "Admin"}}
                                << "Active"
                                << "Suspend User"
                                << "Admin" << QStringList{"Ada", "", "-", "Admin", "", "-"};
    }
    void detailsAsShown() {
        QFETCH(QJsonObject, person);
        QFETCH(QString, pill);
        QFETCH(QString, button);
        QFETCH(QString, roleLine);
        QFETCH(QStringList, details);
        // The id is sent as the number 5 but looked up as the text "5", so the controller has to
        // hold ids as text.
        Fixture f({person}, u"5"_s);
        QCOMPARE(f.page->statusLabel(), pill);
        QCOMPARE(f.page->statusButton()->text(), button);
        QCOMPARE(f.page->removeButton()->text(), u"Remove User"_s);
        QCOMPARE(f.page->roleLine(), roleLine);
        QCOMPARE(f.page->detailValues(), details);
    }

    // A name far too long for the header line is cut; the status pill beside it stays whole.
    void longNameKeepsTheStatusPillWhole_data() {
        // The kind travels as an int column and is cast back to the enum in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::newRow("desktop 1440") << int(UsersRolesKit::Kind::Desktop) << 1440;
        QTest::newRow("desktop 1100") << int(UsersRolesKit::Kind::Desktop) << 1100;
        QTest::newRow("tablet 900") << int(UsersRolesKit::Kind::Tablet) << 900;
        QTest::newRow("mobile 360") << int(UsersRolesKit::Kind::Mobile) << 360;
    }
    void longNameKeepsTheStatusPillWhole() {
        QFETCH(int, kind);
        QFETCH(int, width);
        // Each repeat is 37 characters, so six of them without the final blank make 221, too long
        // for the header even at 1440.
        const QString name = u"Oluwaseunfunmilayo Chukwuemekaobiora "_s.repeated(6).trimmed();
        Fixture f({QJsonObject{{"id", 5}, {"fullName", name}, {"status", "Suspended"}}}, u"5"_s,
                  UsersRolesKit::Kind(kind));
        f.env.window()->resize(width, 800);
        auto* pill = f.page->findChild<TextChip*>(u"profileStatusPill"_s);
        auto* shownName = f.page->findChild<ElidedLabel*>(u"profileName"_s);
        QVERIFY(pill && shownName);
        // Resizing and layout settle later. A shown name that differs from the full one proves
        // that the header has been laid out at the new width.
        QVERIFY(waitUntil([&] {
            return pill->isVisible() && shownName->isVisible() &&
                   f.env.window()->width() == width && shownName->shownText() != name;
        }));
        // Flushes layout requests still queued, so that the widths below are final.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(pill->text(), u"Suspended"_s);
        // text() is what was set and shownText() what is drawn; a pill that had been cut would
        // differ here.
        QCOMPARE(pill->shownText(), u"Suspended"_s);
        QVERIFY2(pill->width() >= pill->sizeHint().width(),
                 qPrintable(u"pill %1 of %2"_s.arg(pill->width()).arg(pill->sizeHint().width())));
        // Inside its card (which narrow windows scroll sideways).
        auto* card = f.page->findChild<QWidget*>(u"userProfileCard"_s);
        QVERIFY(card);
        // The pill's corner is mapped into the card's coordinates, so the check covers its whole
        // rectangle.
        QVERIFY(card->rect().contains(QRect(pill->mapTo(card, QPoint()), pill->size())));
    }

    void activatingRedrawsThePage() {
        Fixture f({QJsonObject{{"id", 5},
                               {"fullName", "Ada"},
                               {"isActive", 0},
                               {"updated_at", "2026-01-01T00:00:00Z"}}},
                  u"5"_s);
        // The answer carries no user data, so the new status and the "Just now" below cannot come
        // from it. The users answer still says isActive 0, so they do not come from a fresh list
        // either.
        f.env.server()->override(
            u"PUT"_s, u"/api/toggleUserStatus/5"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::json(200, QJsonObject{{"status", "success"}});
            });
        QCOMPARE(f.page->statusButton()->text(), u"Activate User"_s);
        f.page->statusButton()->click();
        // openDialog waits for the dialog, so confirm below finds it already open.
        QCOMPARE(openDialog()->options().title, u"Activate"_s);
        confirm();
        QVERIFY(waitUntil([&] { return f.page->statusLabel() == "Active"_L1; }));
        QCOMPARE(f.page->statusButton()->text(), u"Suspend User"_s);
        QCOMPARE(f.page->detailValues().last(), u"Just now"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Activated Ada"_s);
        // Unlike removing, a change of status leaves the user on the profile.
        QCOMPARE(Navigator::instance().currentPage(), f.page.data());

        // Suspending asks with the suspend dialog; a refusal changes nothing.
        f.page->statusButton()->click();
        QCOMPARE(openDialog()->options().title, u"Suspend"_s);
        openDialog()->findChild<QPushButton*>(u"confirmDialogCancel"_s)->click();
        // Cancelling closes the dialog with a delay, so the unchanged status is checked only once
        // no dialog is open.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(f.page->statusLabel(), u"Active"_s);
    }

    void removingLandsOnTheUsersListAtOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("desktop") << int(UsersRolesKit::Kind::Desktop);
        QTest::newRow("tablet") << int(UsersRolesKit::Kind::Tablet);
        QTest::newRow("mobile") << int(UsersRolesKit::Kind::Mobile);
    }
    void removingLandsOnTheUsersListAtOnce() {
        QFETCH(int, kind);
        Fixture f({QJsonObject{{"id", 5}, {"fullName", "Ada"}, {"isActive", 1}},
                   QJsonObject{{"id", 6}, {"fullName", "Ben"}, {"isActive", 1}}},
                  u"5"_s, UsersRolesKit::Kind(kind));
        // The gate holds back the server's answer, so the test can look at the state between the
        // confirmation and the reply.
        AnswerGate deletion;
        f.env.server()->override(u"DELETE"_s, u"/api/deleteUser/.*"_s,
                                 deletion.hold([](const DevRequest&, DemoState&) {
                                     return DevResponse::json(200, QJsonObject{});
                                 }));
        f.page->removeButton()->click();
        QCOMPARE(openDialog()->options().title, u"Delete"_s);
        confirm();
        QVERIFY(waitUntil(
            [&] { return !qobject_cast<UserProfileView*>(Navigator::instance().currentPage()); }));
        QWidget* top = Navigator::instance().currentPage();
        // The plain numbers rely on Desktop being 0 and Tablet 1 in the enum; whatever else comes
        // in is expected to be mobile.
        const bool rightKind = kind == 0   ? qobject_cast<UsersRolesDesktop*>(top) != nullptr
                               : kind == 1 ? qobject_cast<UsersRolesTablet*>(top) != nullptr
                                           : qobject_cast<UsersRolesMobile*>(top) != nullptr;
        QVERIFY(rightKind);
        QCOMPARE(Navigator::instance().depth(),
                 2);                     // in place of the profile, over the list that opened it
        QVERIFY(f.c->userById(u"5"_s));  // still listed until the server confirms
        // Only now does the server's answer go out, and the user leaves the controller's list
        // after it.
        deletion.release();
        QVERIFY(waitUntil([&] { return !f.c->userById(u"5"_s); }));
        QCOMPARE(Snackbar::latestMessage(), u"User deleted"_s);
    }

    void aUserNoLongerListedLeavesForTheList() {
        Fixture f({QJsonObject{{"id", 5}, {"fullName", "Ada"}}}, u"5"_s,
                  UsersRolesKit::Kind::Tablet);
        QVERIFY(f.page->findUser());
        // The next list holds only user 6, so the refresh takes user 5 away from under the open
        // profile.
        f.env.server()->override(u"GET"_s, u"/api/allUsers"_s,
                                 usersAnswer({QJsonObject{{"id", 6}}}));
        awaitTask(f.c->refreshUsers());
        QVERIFY(waitUntil([] {
            return qobject_cast<UsersRolesTablet*>(Navigator::instance().currentPage()) != nullptr;
        }));
        // The replaced page may be deleted already or merely hidden, and either will do; the null
        // check has to come first.
        QVERIFY(!f.page || !f.page->isVisible());
    }

    // Fixture is not used, because it would load the list beforehand and this case needs a
    // controller without users.
    void openedBeforeAnyListGoesToTheList() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.window()->show();
        AppUser someone;
        someone.id = u"3"_s;
        Navigator::instance().push(new UserProfile(someone), u"/UserProfile"_s);
        // The controller it registered has no users yet: the list of the kind takes its place.
        QVERIFY(waitUntil([] {
            return qobject_cast<UsersRolesView*>(Navigator::instance().currentPage()) != nullptr;
        }));
        // The controller has to remain registered after the profile has given way to the list.
        QVERIFY(Registry::instance().find<UsersRolesController>());
    }
};

}  // namespace tst_user_profile

OVRA_TEST_MAIN(tst_user_profile::TestUserProfile)
#include "tst_user_profile.moc"

/*
 * Tests the roles tab in two layers: the RoleChips helpers that turn permissions and page counts
 * into chip data, and whole roles pages running against a dev server. A page test signs in, sets
 * the server's answers where it needs its own, pushes the page through the Navigator and waits for
 * the load to finish. It then acts through the page's widgets or the shared controller and checks
 * both, since ticks and role lists live in the controller while the current page number belongs to
 * the view. Answers have to be in place before the push, because the opening load follows from it.
 */
#include "controllers/users_roles_controller.h"
#include "custom/widgets/load_failure_panel.h"
#include "dev_server.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "custom/widgets/category_check_box.h"
#include "views/users_roles/layout/roles/roles.h"
#include "views/users_roles/layout/roles/roles_desktop_page.h"
#include "views/users_roles/layout/roles/roles_mobile_page.h"
#include "views/users_roles/layout/roles/roles_tablet_page.h"
#include "views/users_roles/layout/users_roles_desktop.h"
#include "views/users_roles/layout/users_roles_tablet.h"
#include "views/users_roles/widget/pager_bar.h"
#include "views/users_roles/widget/role_chips.h"
#include "views/users_roles/widget/role_row.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/users_roles_tabs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

// QTest columns and QFETCH carry this list through the meta-type system. The macro specialises a
// Qt template, so it has to stand at global scope, ahead of the namespaces.
Q_DECLARE_METATYPE(QList<RoleChips::PermChip>)

namespace tst_roles_tab {

using namespace Qt::StringLiterals;
using RoleChips::PermChip;

namespace {
// Ids count up from 1 in list order, so at ten rows to a page role 11 is the first of page 2. A
// count of 0 gives an empty list.
QJsonArray roleList(int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{"id", i},
                                {"name", u"Role %1"_s.arg(i)},
                                {"permissions", QJsonArray{"view products"}}});
    return list;
}

// The list is captured by value, because the handler is called after the caller's array may be
// gone.
DevServer::Handler rolesAnswer(const QJsonArray& list) {
    return [list](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"roles", list}});
    };
}

// Users travel under "data", whereas roles travel under "roles" beside a "status".
DevServer::Handler usersAnswer(const QJsonArray& list) {
    return [list](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"data", list}});
    };
}

// Keeps the order of the rows, so comparing the result checks the sequence as well as the names.
QStringList names(const QList<RoleRow*>& rows) {
    QStringList out;
    for (RoleRow* row : rows) out << row->role().name;
    return out;
}

// The roles page of a kind over `roles`, once its opening load is done.
template <class Page>
Page* openRoles(TestEnv& env, const QJsonArray& roles) {
    // Both answers are set ahead of the push so that the opening load meets them. With no users,
    // the recount gives these roles a count of 0.
    env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(roles));
    env.server()->override(u"GET"_s, u"/api/allUsers"_s, usersAnswer({}));
    auto* page = new Page;
    // The spy is attached before the push, so a signal sent early is still counted.
    QSignalSpy loaded(page, &RolesView::reloaded);
    Navigator::instance().push(page, u"/Roles"_s);
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer. A
    // timeout therefore only warns, and the caller's own checks have to fail.
    if (!waitUntil([&loaded] { return loaded.count() > 0; }))
        qWarning("the roles page did not load");
    return page;
}
}  // namespace

// Qt Test runs the private slots as tests and repeats a slot for each row of the slot with the
// same name plus "_data". Each page test builds its own TestEnv, so overrides and ticks are set up
// afresh.
class TestRolesTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chips_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QList<PermChip>>("chips");
        QTest::newRow("none") << QStringList{} << QList<PermChip>{{"No Permissions", false}};
        // Plain character order would put "customers" last, since capitals sort before small
        // letters. Comparing in lower case gives customers, Inventory, Sales. "Sales:All" also
        // loses its action.
        QTest::newRow("sections sorted in lower case")
            << QStringList{"Sales:All", "Inventory:Read", "customers:Update"}
            << QList<PermChip>{
                   {"customers (Update)", false}, {"Inventory (Read)", false}, {"Sales", false}};
        // Create, Read, Update and Delete come first in that fixed order, whatever the input
        // order. Here Delete, Approve, Create becomes Create, Delete, then Approve.
        QTest::newRow("the four first, the others after in lower-case order")
            << QStringList{"Invoices:Delete", "Invoices:Approve", "Invoices:Create"}
            << QList<PermChip>{{"Invoices (Create, Delete, Approve)", false}};
        // Action names are matched with their case: "read" is not the known Read, so it lands
        // behind archive among the others and keeps its spelling.
        QTest::newRow("an action in lower case is one of the others")
            << QStringList{"Invoices:Delete", "Invoices:Approve", "Invoices:Create",
                           "Invoices:archive", "Invoices:read"}
            << QList<PermChip>{{"Invoices (Create, Delete, Approve, archive, read)", false}};
        // A complete set of the four collapses to the bare section name, the same chip that
        // "Users:All" gives below.
        QTest::newRow("all four is the section")
            << QStringList{"Users:Create", "Users:Read", "Users:Update", "Users:Delete"}
            << QList<PermChip>{{"Users", false}};
        QTest::newRow("All is the section")
            << QStringList{"Users:All"} << QList<PermChip>{{"Users", false}};
        QTest::newRow("no colon") << QStringList{"Reports"} << QList<PermChip>{{"Reports", false}};
        // The match ignores case and surrounding blanks, and it drops the other permissions. This
        // is the one expected chip whose flag is true.
        QTest::newRow("all sections wins") << QStringList{"Products:Read", "  ALL sections "}
                                           << QList<PermChip>{{"All Sections", true}};
        QTest::newRow("two colons or no section are passed over")
            << QStringList{"A:B:C", ":Read", "Reports"} << QList<PermChip>{{"Reports", false}};
        // Once the unusable texts are dropped nothing is left, so the result equals that of an
        // empty list.
        QTest::newRow("only passed-over texts")
            << QStringList{"A:B:C", ":Read", "  "} << QList<PermChip>{{"No Permissions", false}};
        // The bare "Sales" neither adds an action nor widens the chip to the whole section, and
        // the second "Sales:Read" is merged into the first.
        QTest::newRow("a section met twice keeps one chip")
            << QStringList{"Sales:Read", "Sales", "Sales:Read", "Sales:Export"}
            << QList<PermChip>{{"Sales (Read, Export)", false}};
    }
    void chips() {
        QFETCH(QStringList, permissions);
        QFETCH(QList<PermChip>, chips);
        QCOMPARE(RoleChips::forPermissions(permissions), chips);
    }

    void pageNumbers_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("numbers");  // 0: "..."
        QTest::newRow("one") << 1 << 1 << QList<int>{1};
        // On page 4 the first two, the neighbours 3 to 5 and the last two meet, so no gap is
        // needed.
        QTest::newRow("seven") << 7 << 4 << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("10, on 1") << 10 << 1 << QList<int>{1, 2, 3, 0, 9, 10};
        // The first two, the last two and the current page with its neighbours stay: 1 2, 4 5 6, 9
        // 10. The missing 3 and the missing 7 to 8 each become one 0.
        QTest::newRow("10, on 5") << 10 << 5 << QList<int>{1, 2, 0, 4, 5, 6, 0, 9, 10};
        QTest::newRow("10, on 7") << 10 << 7 << QList<int>{1, 2, 0, 6, 7, 8, 9, 10};
        QTest::newRow("10, on 10") << 10 << 10 << QList<int>{1, 2, 0, 8, 9, 10};
        // A gap of a single number is still a gap: only 3 is missing between 2 and 4, yet it
        // becomes 0.
        QTest::newRow("8, on 5") << 8 << 5 << QList<int>{1, 2, 0, 4, 5, 6, 7, 8};
        // Page 40 is clamped to 10, so the numbers equal those of the row for page 10.
        QTest::newRow("a page beyond the last") << 10 << 40 << QList<int>{1, 2, 0, 8, 9, 10};
    }
    void pageNumbers() {
        QFETCH(int, pages);
        QFETCH(int, page);
        QFETCH(QList<int>, numbers);
        QCOMPARE(RoleChips::pageNumbers(pages, page), numbers);
    }

    void pagingOfTheTable_data() {
        QTest::addColumn<int>("roles");
        QTest::addColumn<int>("goTo");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<int>("rowsShown");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        // An empty list still has one page, so the chip "1" stays and neither button leads
        // anywhere.
        QTest::newRow("none") << 0 << 1 << QStringList{"1"} << 0 << false << false;
        QTest::newRow("ten: one page") << 10 << 1 << QStringList{"1"} << 10 << false << false;
        QTest::newRow("eleven: the second holds one")
            << 11 << 2 << QStringList{"1", "2"} << 1 << true << false;
        // 75 roles at ten a page make 8 pages, the last with 5 rows. Page 5 is full and has
        // neighbours on both sides; the 0 of pageNumbers appears here as "...".
        QTest::newRow("75 on page 5")
            << 75 << 5 << QStringList{"1", "2", "...", "4", "5", "6", "7", "8"} << 10 << true
            << true;
    }
    void pagingOfTheTable() {
        QFETCH(int, roles);
        QFETCH(int, goTo);
        QFETCH(QStringList, chips);
        QFETCH(int, rowsShown);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* page = openRoles<RolesDesktopPage>(env, roleList(roles));
        // goToRolePage returns the page it ended on, so this also proves that the target was not
        // clamped.
        QCOMPARE(page->goToRolePage(goTo), goTo);
        QCOMPARE(page->pageChipTexts(), chips);
        QCOMPARE(page->rows().size(), rowsShown);
        QCOMPARE(page->pager()->previousButton()->isEnabled(), previous);
        QCOMPARE(page->pager()->nextButton()->isEnabled(), next);
        // isVisibleTo asks whether the label would show if the page did, so the result does not
        // depend on the window being on screen.
        QCOMPARE(page->emptyLabel()->isVisibleTo(page), roles == 0);
        const QList<QPushButton*> current = page->pageChipButtons();
        QCOMPARE(std::count_if(current.begin(), current.end(),
                               [](QPushButton* b) { return b->property("current").toBool(); }),
                 1);
        // "Every row is ticked" holds trivially for no rows, so an empty page needs its own check
        // that the head box stays unticked and nothing is selected.
        if (roles == 0) {
            page->headCheckBox()->tapped();
            QVERIFY(!page->headCheckBox()->isChecked());
            QVERIFY(page->controller()->selectedRoleIds().isEmpty());
        }
    }

    void rowsShowTheRole() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Admin sends its permissions under "access" and Clerk under "permissions"; both have to
        // reach the chips. The server's wording is also translated: "view products" and "update
        // products" join into Products (Read, Update).
        auto* page = openRoles<RolesDesktopPage>(
            env, {QJsonObject{{"id", 1}, {"name", "Admin"}, {"access", QJsonArray{"all sections"}}},
                  QJsonObject{{"id", 2},
                              {"name", "Clerk"},
                              {"description", "Counts stock"},
                              {"users_count", 7},
                              {"permissions",
                               QJsonArray{"view products", "update products", "export reports"}}}});
        const QList<RoleRow*> rows = page->rows();
        QCOMPARE(names(rows), (QStringList{"Admin", "Clerk"}));
        QCOMPARE(rows[0]->chips().size(), 1);
        QCOMPARE(rows[0]->chips()[0]->text(), u"All Sections"_s);
        // The all-sections chip has a background of its own, different from that of an ordinary
        // section chip checked below.
        QCOMPARE(rows[0]->chips()[0]->background(), QColor::fromRgb(0xEFF8FF));
        QCOMPARE(rows[1]->chips()[0]->text(), u"Products (Read, Update)"_s);
        QCOMPARE(rows[1]->chips()[1]->text(), u"Reports (Export)"_s);
        QCOMPARE(rows[1]->chips()[1]->background(), QColor::fromRgb(0xF2F4F7));
        // The server's 7 is recounted from the users (none here).
        QCOMPARE(rows[1]->countLabel()->text(), u"0"_s);
        QCOMPARE(page->controller()->tab(), UsersTab::roles);
        QVERIFY(page->tabs()->rolesTab()->isSelected());
    }

    void selectAllTicksThePageOnly() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* page = openRoles<RolesDesktopPage>(env, roleList(25));
        page->goToRolePage(2);
        // rows() is asked again after each page change, so that the tap lands on a row of the page
        // now shown.
        page->rows()[0]->checkBox()->tapped();  // role 11
        page->goToRolePage(1);
        page->rows()[0]->checkBox()->tapped();
        page->rows()[1]->checkBox()->tapped();
        // Two ticked rows out of ten do not make a full page, so the head box stays clear.
        QVERIFY(!page->headCheckBox()->isChecked());
        page->headCheckBox()->tapped();
        QVERIFY(page->headCheckBox()->isChecked());
        // The ten roles of page 1 plus role 11 from page 2 make 11; the two ticked before are not
        // counted twice.
        QCOMPARE(page->controller()->selectedRoleIds().size(), 11);
        for (RoleRow* row : page->rows()) QVERIFY(row->isTicked());
        // Clearing takes away only the ten ids of this page, so role 11 survives.
        page->headCheckBox()->tapped();
        QCOMPARE(page->controller()->selectedRoleIds(), QSet<QString>{u"11"_s});
        page->goToRolePage(2);
        QVERIFY(page->rows()[0]->isTicked());
    }

    void failedLoadShowsRetry() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The HTTP code is 200, so the failure has to be read from "status" in the body, and its
        // message has to reach the panel.
        env.server()->override(u"GET"_s, u"/api/roles"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"status", "error"}, {"message", "Roles are resting"}});
        });
        auto* page = new RolesTabletPage;
        Navigator::instance().push(page, u"/Roles"_s);
        QVERIFY(waitUntil([page] { return page->status() == RolesView::Status::Error; }));
        // The failure only, in place of the rows: no "No roles found." under it.
        QVERIFY(page->failurePanel()->isVisibleTo(page));
        QCOMPARE(page->failurePanel()->title(), u"We couldn't load roles"_s);
        QCOMPARE(page->failurePanel()->failure(), u"Roles are resting"_s);
        QVERIFY(!page->emptyLabel()->isVisibleTo(page));
        QCOMPARE(page->pageChipTexts(), QStringList{u"1"_s});

        // The new answer replaces the failing one for the same method and path before the retry
        // asks again.
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(roleList(3)));
        page->failurePanel()->retryButton()->click();
        QVERIFY(waitUntil([page] { return page->rows().size() == 3; }));
        QCOMPARE(page->status(), RolesView::Status::None);
        QVERIFY(!page->failurePanel()->isVisibleTo(page));

        // A reload that fails while roles are listed leaves them and shows no box.
        env.server()->override(u"GET"_s, u"/api/roles"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(500, QJsonObject{});
        });
        // awaitTask lets the reload finish first; otherwise the checks below could pass before the
        // failure arrived.
        awaitTask(page->reload());
        QCOMPARE(page->rows().size(), 3);
        QCOMPARE(page->status(), RolesView::Status::None);
    }

    void fewerRolesMoveThePageBack() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* page = openRoles<RolesDesktopPage>(env, roleList(35));
        page->goToRolePage(4);
        // 35 roles fill three pages and leave 5 rows on the fourth.
        QCOMPARE(page->rows().size(), 5);
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(roleList(12)));
        // The fetch goes through the controller, not the page, so the page has to follow the
        // changed list itself. 12 roles leave two pages, so page 4 becomes 2, showing roles 11 and
        // 12.
        awaitTask(page->controller()->fetchRoles());
        QCOMPARE(page->currentPage(), 2);  // clamped as soon as the list shrank
        QCOMPARE(page->rows().size(), 2);
        awaitTask(page->reload());  // a load of the page's own starts at page 1
        QCOMPARE(page->currentPage(), 1);
    }

    // The narrow pages recount whenever the users change, e.g. after a user was added.
    void narrowPagesRecountWhenUsersChange() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* page = new RolesMobilePage;
        QSignalSpy loaded(page, &RolesView::reloaded);
        Navigator::instance().push(page, u"/Roles"_s);
        // Both loads must be over before the count is read, since the users' arrival changes it
        // too.
        QVERIFY(
            waitUntil([&] { return loaded.count() > 0 && !page->controller()->isLoadingUsers(); }));
        UsersRolesController* c = page->controller();
        // The number is copied before the add, so that the later lookup is compared with the old
        // value.
        const int before = c->findRoleByName(u"Trainee"_s)->usersCount;
        QVERIFY(awaitTask(c->addUserFromForm(u"New Trainee"_s, u"trainee@adaeze.test"_s, {},
                                             u"Trainee"_s, u"Secret123"_s, u"Secret123"_s)));
        QCOMPARE(c->findRoleByName(u"Trainee"_s)->usersCount, before + 1);
        page->goToRolePage(2);
        const QList<RoleRow*> rows = page->rows();
        QCOMPARE(rows.last()->role().name, u"Trainee"_s);
        QCOMPARE(rows.last()->countLabel()->text(), QString::number(before + 1));
    }

    void usersTabLeadsBackToTheUsersOfTheKind_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("desktop") << false;
        QTest::newRow("tablet") << true;
    }
    void usersTabLeadsBackToTheUsersOfTheKind() {
        QFETCH(bool, tablet);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The two page types are unrelated for the conditional operator, so one arm is cast to the
        // common base.
        RolesView* page =
            tablet ? static_cast<RolesView*>(new RolesTabletPage) : new RolesDesktopPage;
        Navigator::instance().push(page, u"/Roles"_s);
        QVERIFY(waitUntil([page] { return page->controller()->tab() == UsersTab::roles; }));
        // A tick is set before leaving, to see that the change of tab keeps it.
        page->controller()->selectRoles({u"1"_s}, true);
        page->tabs()->usersTab()->click();
        // The click replaces the roles page, so from here on the test works through the new top
        // page instead of the old pointer.
        QWidget* top = Navigator::instance().currentPage();
        if (tablet)
            QVERIFY(qobject_cast<UsersRolesTablet*>(top));
        else
            QVERIFY(qobject_cast<UsersRolesDesktop*>(top));
        QCOMPARE(Navigator::instance().depth(), 1);  // in place of the roles page
        auto* users = static_cast<UsersRolesView*>(top);
        QCOMPARE(users->controller()->tab(), UsersTab::users);
        QVERIFY(users->tabs()->usersTab()->isSelected());
        QCOMPARE(users->controller()->selectedRoleIds(), QSet<QString>{u"1"_s});  // role ticks stay
    }
};

}  // namespace tst_roles_tab

// The test class carries Q_OBJECT inside a .cpp file, so the moc output has to be included at the
// end here for its meta-object to be built.
OVRA_TEST_MAIN(tst_roles_tab::TestRolesTab)
#include "tst_roles_tab.moc"

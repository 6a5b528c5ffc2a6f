/*
 * Runs the users and roles controller against a DevServer whose routes are overridden with fixed
 * answers, then checks its lists, counts, filters, paging, ticks and notices. A test that needs no
 * special loading builds a Fixture, which signs in, sets the two list answers and only then looks
 * the controller up, because that lookup starts the loads. The test next overrides the route of
 * the write it is about, runs the action to its end with awaitTask, and reads the controller, the
 * newest Snackbar notice and the server's request log. The last three tests set up their own
 * TestEnv, since they need loads that fail, overlap or outlive a session.
 */
#include "controllers/users_roles_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_users_roles_controller {

using namespace Qt::StringLiterals;

namespace {
// A person as the server lists them; `active` is "isActive" when it is not null, else
// `status` is sent as "status" (when not empty).
QJsonObject person(int id, const QString& name, const QString& role, const QJsonValue& active,
                   const QString& status = {}) {
    QJsonObject o{{"id", id}, {"fullName", name}, {"email", name.toLower() + u"@x.test"_s}};
    // A null QString leaves the key out altogether, while an empty but non-null one would be sent
    // as "".
    if (!role.isNull()) o.insert("role", role);
    if (!active.isNull()) o.insert("isActive", active);
    if (!status.isEmpty()) o.insert("status", status);
    return o;
}

// Eight people who differ in exactly the ways the filters look at.
QJsonArray people() {
    // The expected ids and counts further down are read off these rows: three admins (1, 2, 3),
    // two managers (4, 5), one cashier (6), one without a role (7) and one whose role is not
    // loaded (8). Changing a row means changing those tests too.
    return {
        person(1, "Ada", "Admin", 1),
        person(2, "Ben", "admin", 0),                        // suspended
        person(3, "Chi", " Admin", QJsonValue(), "active"),  // a role with a leading blank
        person(4, "Dee", "Manager", QJsonValue(), "pending"),
        person(5, "Eve", "manager", 1),
        person(6, "Fay", "Cashier", QJsonValue(), "suspended"),
        person(7, "Gus", QString(), QJsonValue()),  // no role: "Staff", no status: "Inactive"
        person(8, "Hal", "Driver", 1),
    };
}

// Ids run from 1 in list order and everyone is active Staff, so the ids expected on a page follow
// from the page number alone.
QJsonArray many(int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i) list.append(person(i, u"User %1"_s.arg(i), "Staff", 1));
    return list;
}

// The "users_count" of 5 equals none of the counts that people() leads to, so a count taken over
// from the server would show up in the comparisons.
QJsonArray roles(const QStringList& names = {"Admin", "Manager", "Cashier", "Staff"}) {
    QJsonArray list;
    int id = 1;
    for (const QString& name : names)
        list.append(QJsonObject{{"id", id++}, {"name", name}, {"users_count", 5}});
    return list;
}

// The body is turned into bytes once, here, and each request gets the same ones. Anything that is
// not an array goes out as an object.
DevServer::Handler json(int status, const QJsonValue& body) {
    const QByteArray bytes = body.isArray() ? QJsonDocument(body.toArray()).toJson()
                                            : QJsonDocument(body.toObject()).toJson();
    // Captured by copy, since the handler runs after json() has returned and its own variables are
    // gone.
    return [status, bytes](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, bytes, u"application/json"_s);
    };
}

// The users' list travels under "data" and the roles' list under "roles"; the controller reads
// each from its own key.
DevServer::Handler usersAnswer(const QJsonArray& users) {
    return json(200, QJsonObject{{"status", "success"}, {"data", users}});
}
DevServer::Handler rolesAnswer(const QJsonArray& list) {
    return json(200, QJsonObject{{"status", "success"}, {"roles", list}});
}

// Keeps the order of the list, so a comparison with expected ids checks the order as well as the
// members.
QStringList ids(const QList<AppUser>& users) {
    QStringList out;
    for (const AppUser& u : users) out << u.id;
    return out;
}

// Matches by the start of the path, so "/api/deleteUser/" counts the deletion of any id. It counts
// what the log holds at that moment, which includes the loads unless clearLog() was called.
int requestsTo(DevServer* server, const QString& method, const QString& prefix) {
    int n = 0;
    for (const LoggedRequest& r : server->requests())
        if (r.method == method && r.path.startsWith(prefix)) ++n;
    return n;
}

// The controller registered over a server answering `users` and `rolesList`. The session has
// no user id, so the statuses stay as the server sends them.
struct Fixture {
    explicit Fixture(const QJsonArray& users = people(), const QJsonArray& rolesList = roles()) {
        env.signInWith(QJsonObject{{"email", "me@x.test"}, {"role", "Admin"}}, u"token"_s);
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, usersAnswer(users));
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(rolesList));
        // The overrides must be in place by now: a controller found earlier would load its lists
        // from the server's usual answers.
        c = UsersRolesController::findOrRegister();
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); });
    }
    // Initialised before the constructor's body runs, so the server is there for the overrides.
    TestEnv env{true};
    UsersRolesController* c = nullptr;
};
}  // namespace

// A slot ending in _data fills the table for the test of the same name, which Qt Test then runs
// once per row. Each run has its own TestEnv, either directly or through a Fixture.
class TestUsersRolesController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsBothListsOnceAndRecounts() {
        Fixture f;
        QCOMPARE(f.c->users().size(), 8);
        // The options come from the loaded roles, with "All Roles" put in front. Hal's "Driver" is
        // missing because no such role was loaded.
        QCOMPARE(f.c->roleFilterOptions(),
                 (QStringList{"All Roles", "Admin", "Manager", "Cashier", "Staff"}));
        // Admin gets 3 from "Admin", "admin" and " Admin", Manager 2 from Dee and Eve, Cashier 1
        // from Fay, and Staff 1 from Gus, who was sent without a role.
        QList<int> counts;
        for (const AppRole& role : f.c->roles()) counts << role.usersCount;
        // Counted by the role trimmed and in any case; the server's 5 was only a placeholder.
        QCOMPARE(counts, (QList<int>{3, 2, 1, 1}));
        QCOMPARE(f.c->userCountForRoleName(u" admin "_s), 3);
        QCOMPARE(f.c->findRoleByName(u"  MANAGER"_s)->name, u"Manager"_s);
        QCOMPARE(requestsTo(f.env.server(), u"GET"_s, u"/api/allUsers"_s), 1);
        QCOMPARE(requestsTo(f.env.server(), u"GET"_s, u"/api/roles"_s), 1);
        // A second lookup finds the same controller and loads nothing again.
        QCOMPARE(UsersRolesController::findOrRegister(), f.c);
        QCOMPARE(requestsTo(f.env.server(), u"GET"_s, u"/api/allUsers"_s), 1);
    }

    void filters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shownRole");
        QTest::addColumn<QStringList>("expected");
        // The filter goes through the table as an int and is cast back to UsersFilter in
        // filters().
        const auto all = int(UsersFilter::all), active = int(UsersFilter::active),
                   inactive = int(UsersFilter::inactive), suspended = int(UsersFilter::suspended);
        QTest::newRow("everyone") << all << "All Roles"
                                  << "All Roles"
                                  << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
        // Ada, Eve and Hal are active through "isActive" 1, Chi through the text "active": both
        // forms lead to the same status.
        QTest::newRow("active") << active << "All Roles"
                                << "All Roles" << QStringList{"1", "3", "5", "8"};
        // Dee's "pending" and Gus's missing status both land here, as neither active nor
        // suspended.
        QTest::newRow("inactive") << inactive << "All Roles"
                                  << "All Roles" << QStringList{"4", "7"};
        QTest::newRow("suspended") << suspended << "All Roles"
                                   << "All Roles" << QStringList{"2", "6"};
        // The filter ignores case but does not trim, so Chi's " Admin" is left out here although
        // userCountForRoleName() counts it: two users listed, against a count of three.
        QTest::newRow("Admin in any case, not with a blank") << all << "Admin"
                                                             << "Admin" << QStringList{"1", "2"};
        QTest::newRow("active Admin") << active << "Admin"
                                      << "Admin" << QStringList{"1"};
        // Dee and Eve are the managers and neither is suspended, so both filters apply together
        // and an empty result is valid.
        QTest::newRow("suspended Manager") << suspended << "Manager"
                                           << "Manager" << QStringList{};
        QTest::newRow("Staff, given to users without a role") << all << "Staff"
                                                              << "Staff" << QStringList{"7"};
        // Hal has this role, but setRoleFilter() accepts only names among the loaded roles and
        // otherwise falls back to "All Roles".
        QTest::newRow("a role that is not loaded")
            << all << "Driver"
            << "All Roles" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
        // Choosing the role is stricter than matching the users: "admin" is not a loaded name and
        // falls back, whereas the chosen "Admin" also finds Ben's "admin".
        QTest::newRow("the name must match exactly")
            << all << "admin"
            << "All Roles" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
    }
    void filters() {
        QFETCH(int, filter);
        QFETCH(QString, role);
        QFETCH(QString, shownRole);
        QFETCH(QStringList, expected);
        Fixture f;
        f.c->goTo(1);
        // Ticked before the filters are set, so that the last check can see the tick go. In the
        // "everyone" row neither filter really changes, and the tick must go all the same.
        f.c->toggleUserSelect(u"1"_s);
        f.c->setRoleFilter(role);
        f.c->setFilter(UsersFilter(filter));
        QCOMPARE(f.c->roleFilter(), shownRole);
        QCOMPARE(ids(f.c->filteredUsers()), expected);
        // Eight users at the most fit on one page of ten, so the page shows the whole filtered
        // list.
        QCOMPARE(ids(f.c->pagedUsers()), expected);
        QCOMPARE(f.c->totalUsers(), int(expected.size()));
        QCOMPARE(f.c->page(), 1);
        QVERIFY(f.c->selectedUserIds().isEmpty());  // a filter change clears the ticks
    }

    void pagingBounds() {
        Fixture f(many(25));
        // Ten users a page: 25 make pages of 10, 10 and 5.
        QCOMPARE(f.c->totalPages(), 3);
        f.c->goTo(3);
        QCOMPARE(ids(f.c->pagedUsers()), (QStringList{"21", "22", "23", "24", "25"}));
        f.c->nextPage();
        QCOMPARE(f.c->page(), 3);
        // A page out of range is moved to the nearest valid one, 99 to 3 and 0 to 1, and
        // nextPage() and prevPage() stay put at the ends.
        f.c->goTo(99);
        QCOMPARE(f.c->page(), 3);
        f.c->goTo(0);
        QCOMPARE(f.c->page(), 1);
        f.c->prevPage();
        QCOMPARE(f.c->page(), 1);
        f.c->nextPage();
        QCOMPARE(f.c->page(), 2);
        QCOMPARE(ids(f.c->pagedUsers()).first(), u"11"_s);

        // Deleting the only user of the last page moves back a page.
        f.env.server()->override(u"DELETE"_s, u"/api/deleteUser/.*"_s, json(200, QJsonObject{}));
        // Each deletion is awaited before the next one starts. 21 users remain, which still makes
        // three pages, the last holding only user 21.
        for (const QString& id : {u"25"_s, u"24"_s, u"23"_s, u"22"_s})
            awaitTask(f.c->deleteUser(id));
        f.c->goTo(3);
        QCOMPARE(ids(f.c->pagedUsers()), QStringList{u"21"_s});
        // 20 users fill exactly two pages, so page 3 no longer exists and the controller must
        // leave it.
        awaitTask(f.c->deleteUser(u"21"_s));
        QCOMPARE(f.c->page(), 2);
        QCOMPARE(f.c->totalPages(), 2);
    }

    void noUsersIsOneEmptyPage() {
        Fixture f(QJsonArray{});
        // An empty list still has one page, which keeps page 1 valid and the bounds of the paging
        // intact.
        QCOMPARE(f.c->totalPages(), 1);
        QVERIFY(f.c->pagedUsers().isEmpty());
        // With nobody on the page "all selected" has to be false, although no user is left
        // unticked.
        QVERIFY(!f.c->isAllVisibleUsersSelected());
        f.c->toggleSelectAllVisibleUsers();
        QVERIFY(f.c->selectedUserIds().isEmpty());
        f.c->nextPage();
        QCOMPARE(f.c->page(), 1);
    }

    void ticksOfAPageKeepOtherPages() {
        Fixture f(many(25));
        f.c->goTo(2);
        f.c->toggleUserSelect(u"11"_s);
        f.c->goTo(1);
        f.c->toggleUserSelect(u"1"_s);
        f.c->toggleUserSelect(u"2"_s);
        QVERIFY(!f.c->isAllVisibleUsersSelected());
        f.c->toggleSelectAllVisibleUsers();  // two of ten ticked: ticks the rest
        QVERIFY(f.c->isAllVisibleUsersSelected());
        // The ten of page 1 and "11" from page 2: ticks are kept by user id, not by position on
        // the page.
        QCOMPARE(f.c->selectedUserIds().size(), 11);
        f.c->toggleSelectAllVisibleUsers();  // all ten ticked: unticks the page only
        QCOMPARE(f.c->selectedUserIds(), QSet<QString>{u"11"_s});
        f.c->toggleUserSelect(u"11"_s);
        QVERIFY(f.c->selectedUserIds().isEmpty());
        f.c->toggleRoleSelect(u"r1"_s);
        // selectRoles() with true adds and does not toggle: "r1", ticked just before, stays
        // ticked. Neither id belongs to a loaded role, so ticks are not checked against the list.
        f.c->selectRoles({u"r1"_s, u"r2"_s}, true);
        QCOMPARE(f.c->selectedRoleIds(), (QSet<QString>{u"r1"_s, u"r2"_s}));
        // A reload clears the user ticks; role ticks stay.
        f.c->toggleUserSelect(u"3"_s);
        awaitTask(f.c->refreshUsers());
        QVERIFY(f.c->selectedUserIds().isEmpty());
        QCOMPARE(f.c->selectedRoleIds().size(), 2);
    }

    void addUserChecks_data() {
        QTest::addColumn<QStringList>("form");  // name, e-mail, phone, role, password, confirmation
        QTest::addColumn<QString>("message");
        const QString pw = u"Secret123"_s;
        // Two faults at once show which check comes first. The password rows do the same: an empty
        // or blank entry also differs from the other one, yet it is reported as missing.
        QTest::newRow("no name, bad e-mail: the name first")
            << QStringList{"  ", "bad", "", "Admin", pw, pw} << "Full name is required";
        QTest::newRow("no e-mail")
            << QStringList{"Zed", " ", "", "Admin", pw, pw} << "Enter a valid email";
        QTest::newRow("no @") << QStringList{"Zed", "zed.x.test", "", "Admin", pw, pw}
                              << "Enter a valid email";
        QTest::newRow("no role") << QStringList{"Zed", "zed@x.test", "", "  ", pw, pw}
                                 << "Please choose a role";
        QTest::newRow("a role not loaded")
            << QStringList{"Zed", "zed@x.test", "", "Driver", pw, pw}
            << "Selected role not found. Please create the role first.";
        QTest::newRow("e-mail taken, other case")
            << QStringList{"Zed", " ADA@X.test ", "", "Admin", pw, pw}
            << "A user with this email already exists";
        QTest::newRow("no password")
            << QStringList{"Zed", "zed@x.test", "", "Admin", "", pw}
            << "Password and confirm password are required to create a user.";
        // An entry of blanks only counts as missing, even though blanks within a password are kept
        // as typed.
        QTest::newRow("blank confirmation")
            << QStringList{"Zed", "zed@x.test", "", "Admin", pw, "   "}
            << "Password and confirm password are required to create a user.";
        QTest::newRow("different") << QStringList{"Zed", "zed@x.test", "", "Admin", pw, "Secret124"}
                                   << "Passwords do not match.";
        QTest::newRow("different only by blanks: as typed, they differ")
            << QStringList{"Zed", "zed@x.test", "", "Admin", pw, u" "_s + pw}
            << "Passwords do not match.";
    }
    void addUserChecks() {
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        Fixture f;
        const bool added =
            awaitTask(f.c->addUserFromForm(form[0], form[1], form[2], form[3], form[4], form[5]));
        QVERIFY(!added);
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(Snackbar::latestMessage(), message);
        // The form's own checks come before any request, so a refused form never reaches the
        // server.
        QCOMPARE(requestsTo(f.env.server(), u"POST"_s, u"/api/createUser"_s), 0);
        QCOMPARE(f.c->users().size(), 8);
    }

    void addedUserGoesToTheTop() {
        Fixture f(many(25));
        // The answer carries neither an e-mail nor a last activity, so the "Just now" checked
        // below is set by the controller itself.
        f.env.server()->override(u"POST"_s, u"/api/createUser"_s,
                                 json(201, QJsonObject{{"user", QJsonObject{{"id", 99},
                                                                            {"fullName", "Zed"},
                                                                            {"role", "Manager"},
                                                                            {"isActive", 1}}}}));
        // Starts away from page 1 and with a tick, so that the return to the top and the cleared
        // ticks can be seen.
        f.c->goTo(3);
        f.c->toggleUserSelect(u"3"_s);
        // Removes any earlier notice, since the last check needs to find none showing.
        Snackbar::closeCurrent();
        const bool added = awaitTask(f.c->addUserFromForm(
            u"  Zed "_s, u" zed@x.test "_s, u" 0803 "_s, u" manager "_s, u" pw 1 "_s, u" pw 1 "_s));
        QVERIFY(added);
        // The POST must be the last request in the log: the new user is put into the list without
        // loading it again. A reload would also bring back the 25 users of the override instead of
        // 26.
        const LoggedRequest sent = f.env.server()->requests().last();
        // Trimmed texts, the role as loaded, the passwords exactly as typed.
        QCOMPARE(QJsonDocument::fromJson(sent.body).object(),
                 (QJsonObject{{"fullName", "Zed"},
                              {"email", "zed@x.test"},
                              {"phoneNumber", "0803"},
                              {"role", "Manager"},
                              {"password", " pw 1 "},
                              {"password_confirmation", " pw 1 "}}));
        QCOMPARE(f.c->users().first().id, u"99"_s);
        QCOMPARE(f.c->users().first().lastActive, std::optional<QString>(u"Just now"_s));
        QCOMPARE(f.c->users().size(), 26);
        QCOMPARE(f.c->page(), 1);
        QVERIFY(f.c->selectedUserIds().isEmpty());
        // Everyone from many() is Staff, so Manager goes from 0 to 1 and the counts follow an
        // added user at once.
        QCOMPARE(f.c->findRoleByName(u"Manager"_s)->usersCount, 1);
        QVERIFY(!Snackbar::isShowing());  // the form says it
    }

    void addRefusedByTheServer() {
        Fixture f;
        f.env.server()->override(
            u"POST"_s, u"/api/createUser"_s,
            json(422,
                 QJsonObject{
                     {"message", "The given data was invalid."},
                     {"errors",
                      QJsonObject{{"password",
                                   QJsonArray{"The password must be at least 8 characters."}}}}}));
        // "short" passes the form's checks, which set no minimum length; the refusal comes from
        // the server.
        QVERIFY(!awaitTask(f.c->addUserFromForm(u"Zed"_s, u"zed@x.test"_s, {}, u"Admin"_s,
                                                u"short"_s, u"short"_s)));
        // The notice joins the answer's "message" and the text under "errors" with a colon,
        // keeping the full stop that ends the first.
        QCOMPARE(Snackbar::latestMessage(),
                 u"The given data was invalid.: The password must be at least 8 characters."_s);
        QCOMPARE(f.c->users().size(), 8);
    }

    void statusActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<QByteArray>("sent");  // the body sent, or nothing
        QTest::newRow("suspend") << "suspend"
                                 << "1" << 200 << "Success"
                                 << "Suspended Ada"
                                 << "Suspended" << QByteArray(R"({"isActive":0})");
        // Status 201 is accepted like 200, and a user who is merely inactive can be suspended too.
        QTest::newRow("suspend an inactive user") << "suspend"
                                                  << "4" << 201 << "Success"
                                                  << "Suspended Dee"
                                                  << "Suspended" << QByteArray(R"({"isActive":0})");
        QTest::newRow("activate") << "activate"
                                  << "2" << 200 << "Success"
                                  << "Activated Ben"
                                  << "Active" << QByteArray(R"({"isActive":1})");
        QTest::newRow("activate an inactive user") << "activate"
                                                   << "7" << 200 << "Success"
                                                   << "Activated Gus"
                                                   << "Active" << QByteArray(R"({"isActive":1})");
        // Nothing is sent when the user already has the wanted status, and the notice is titled
        // "User" instead of "Error".
        QTest::newRow("already suspended") << "suspend"
                                           << "6" << 200 << "User"
                                           << "Fay is already suspended"
                                           << "Suspended" << QByteArray();
        QTest::newRow("already active") << "activate"
                                        << "5" << 200 << "User"
                                        << "Eve is already active"
                                        << "Active" << QByteArray();
        // The request goes out, but after the refusal Ada is still active and the server's own
        // words are shown.
        QTest::newRow("refused") << "suspend"
                                 << "1" << 403 << "Error"
                                 << "Not allowed."
                                 << "Active" << QByteArray(R"({"isActive":0})");
        QTest::newRow("unknown user") << "activate"
                                      << "42" << 200 << "Error"
                                      << "User not found"
                                      << "" << QByteArray();
    }
    void statusActions() {
        QFETCH(QString, action);
        QFETCH(QString, id);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, statusAfter);
        QFETCH(QByteArray, sent);
        Fixture f;
        // Every row gets the same "Not allowed." text, the successful ones too, which shows that a
        // success notice uses the controller's wording and not the answer's.
        f.env.server()->override(u"PUT"_s, u"/api/toggleUserStatus/.*"_s,
                                 json(answer, QJsonObject{{"message", "Not allowed."}}));
        // Drops the two loads of the Fixture from the log, so that an empty log means the action
        // sent nothing.
        f.env.server()->clearLog();
        awaitTask(action == "suspend"_L1 ? f.c->suspendUser(id) : f.c->activateUser(id));
        QCOMPARE(Snackbar::latestTitle(), title);
        QCOMPARE(Snackbar::latestMessage(), message);
        const auto user = f.c->userById(id);
        // An id that is not listed gives no user, which the table writes as an empty status.
        QCOMPARE(user ? user->status : QString(), statusAfter);
        if (title == "Success"_L1 && action == "activate"_L1)
            QCOMPARE(user->lastActive, std::optional<QString>(u"Just now"_s));
        const QList<LoggedRequest> log = f.env.server()->requests();
        // The log is empty in the rows that send nothing, and last() must not be called on an
        // empty list.
        QCOMPARE(log.isEmpty() ? QByteArray() : log.last().body, sent);
        if (!sent.isEmpty()) QCOMPARE(log.last().path, u"/api/toggleUserStatus/"_s + id);
    }

    void deleteUser_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("usersAfter");
        // 204 counts as a success here, as 200 does in pagingBounds().
        QTest::newRow("deleted") << "2" << 204 << "Success"
                                 << "User deleted" << 7;
        // Even a 404 leaves the user in the list: only a successful answer removes the entry.
        QTest::newRow("refused") << "2" << 404 << "Error"
                                 << "User not found." << 8;
        QTest::newRow("not listed: nothing sent") << "42" << 200 << "Error"
                                                  << "User not found" << 8;
    }
    void deleteUser() {
        QFETCH(QString, id);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, usersAfter);
        Fixture f;
        f.env.server()->override(u"DELETE"_s, u"/api/deleteUser/.*"_s,
                                 json(answer, QJsonObject{{"message", "User not found."}}));
        // Ticked first, to see what a deletion does to the tick. "42" can be ticked although no
        // such user is listed.
        f.c->toggleUserSelect(id);
        awaitTask(f.c->deleteUser(id));
        QCOMPARE(Snackbar::latestTitle(), title);
        QCOMPARE(Snackbar::latestMessage(), message);
        QCOMPARE(f.c->users().size(), usersAfter);
        // The tick goes together with the deleted user, and stays when the deletion was refused or
        // never sent.
        QCOMPARE(f.c->selectedUserIds().contains(id), usersAfter == 8);
        QCOMPARE(requestsTo(f.env.server(), u"DELETE"_s, u"/api/deleteUser/"_s),
                 id == "42"_L1 ? 0 : 1);
        // Ben's role is written "admin", yet his deletion lowers the count of "Admin" from 3 to 2.
        if (usersAfter == 7) QCOMPARE(f.c->findRoleByName(u"Admin"_s)->usersCount, 2);
    }

    void failedLoads() {
        TestEnv env(true);
        env.signInWith(QJsonObject{{"email", "me@x.test"}}, u"token"_s);
        // Only the users' load fails; the roles' load has its own state and error and must still
        // end Ready.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s,
                               json(500, QJsonObject{{"message", "Database down"}}));
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(roles()));
        auto* c = UsersRolesController::findOrRegister();
        waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); });
        QCOMPARE(c->usersState(), LoadState::Failed);
        QCOMPARE(c->rolesState(), LoadState::Ready);
        QCOMPARE(c->usersError(), u"Database down"_s);
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Database down"_s);
        // Without users the counts are 0, not the 5 the server sent with each role.
        for (const AppRole& role : c->roles()) QCOMPARE(role.usersCount, 0);

        // A failed roles load keeps the roles it had and shows nothing.
        Snackbar::closeCurrent();
        env.server()->override(u"GET"_s, u"/api/roles"_s, json(500, QJsonObject{}));
        awaitTask(c->fetchRoles());
        QCOMPARE(c->rolesState(), LoadState::Failed);
        // The answer has no "message", so the error falls back to a text with the status code.
        QCOMPARE(c->rolesError(), u"Failed to fetch roles. Status code: 500"_s);
        QCOMPARE(c->roles().size(), 4);
        QVERIFY(!Snackbar::isShowing());

        // Loads that succeed clear the errors.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, usersAnswer(people()));
        env.server()->override(u"GET"_s, u"/api/roles"_s, rolesAnswer(roles({"Admin"})));
        // "Cashier" can still be chosen because the failed load kept the old roles. It has to be
        // set before fetchRoles(), whose new list holds only "Admin" and so forces the filter
        // back.
        c->setRoleFilter(u"Cashier"_s);
        awaitTask(c->refreshUsers());
        awaitTask(c->fetchRoles());
        QCOMPARE(c->usersState(), LoadState::Ready);
        QCOMPARE(c->rolesState(), LoadState::Ready);
        QVERIFY(c->usersError().isEmpty());
        QVERIFY(c->rolesError().isEmpty());
        QCOMPARE(c->roleFilter(), u"All Roles"_s);  // the filtered role is gone
        // Ada, Ben and Chi are counted again once both loads have succeeded, replacing both the
        // earlier 0 and the server's 5.
        QCOMPARE(c->roles().first().usersCount, 3);
    }

    // Two loads overlap and the first answers last: its list never replaces the second's.
    void anOlderLoadNeverReplacesANewerList() {
        TestEnv env(true);
        env.signInWith(QJsonObject{{"email", "me@x.test"}}, u"token"_s);
        // Shared by the handler, which counts the requests, and the wait below, which reads the
        // count.
        auto calls = std::make_shared<std::atomic<int>>(0);
        AnswerGate gate;
        const DevServer::Handler old = gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"data", QJsonArray{person(1, u"Old"_s, "Staff", 1)}}});
        });
        env.server()->override(
            u"GET"_s, u"/api/allUsers"_s, [calls, old](const DevRequest& r, DemoState& s) {
                // The first request gets the held answer with user 1; later ones are answered at
                // once with user 2.
                if ((*calls)++ == 0) return old(r, s);
                return DevResponse::json(
                    200, QJsonObject{{"data", QJsonArray{person(2, u"New"_s, "Staff", 1)}}});
            });
        env.server()->override(u"GET"_s, u"/api/roles"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(200, QJsonObject{{"status", "success"}, {"roles", roles()}});
        });
        UsersRolesController c;  // not registered: no load of its own
        auto older = c.fetchUsers();
        // Without this wait the second load could reach the server first and be given the held
        // answer; awaiting it would then get stuck, as the gate opens only afterwards.
        QVERIFY(waitUntil([&] { return *calls == 1; }));  // the first request is being answered
        auto newer = c.fetchUsers();
        awaitTask(std::move(newer));
        QCOMPARE(ids(c.users()), QStringList{u"2"_s});
        // Opened only once the newer list is in place, so the older answer is certain to arrive
        // last. Awaiting the older load then makes sure it has been dealt with before the list is
        // compared again.
        gate.release();
        awaitTask(std::move(older));
        QCOMPARE(ids(c.users()), QStringList{u"2"_s});
        QVERIFY(!c.isLoadingUsers());
    }

    // Another company signs in: what the controller held is dropped at once, a load of the old
    // company that answers late is dropped too, and the new company's lists are loaded.
    void anotherCompanysSignInDropsAndReloads() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* c = UsersRolesController::findOrRegister();
        QVERIFY(waitUntil([c] { return c->users().size() == 25 && !c->isLoadingRoles(); }));
        // Both filters and a role tick are moved off their defaults, so that the reset after the
        // sign-in can be told from a state that never changed.
        c->setFilter(UsersFilter::suspended);
        c->setRoleFilter(u"Cashier"_s);
        c->toggleRoleSelect(c->roles().first().id);
        // The first company has this role and the second does not, which makes the comparison of
        // role names at the end meaningful.
        QVERIFY(c->findRoleByName(u"Accountant"_s));

        AnswerGate gate;
        const DevServer::Handler stale = gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"data", QJsonArray{person(500, "Late", "Staff", 1)}}});
        });
        // The handler looks at the company of the user who sent the request, so one override
        // serves both sessions: requests of the first company wait at the gate, and the others get
        // the second company's users.
        env.server()->override(u"GET"_s, u"/api/allUsers"_s,
                               [stale](const DevRequest& r, DemoState& s) {
                                   // The first company's answer comes late; the second's goes to
                                   // the demo list.
                                   if (s.userFor(r)->companyId() == DemoState::kDemoCompanyId)
                                       return stale(r, s);
                                   QJsonArray list;
                                   for (const DemoUser& u : s.users)
                                       if (u.companyId() == DemoState::kOtherCompanyId)
                                           list.append(u.json);
                                   return DevResponse::json(200, QJsonObject{{"data", list}});
                               });
        // Started under the first company and left unanswered while the session changes.
        auto late = c->fetchUsers();
        env.signInAs(DemoState::kOtherAdminEmail);
        // Checked with no wait after the sign-in, so the old company's data has to be gone by the
        // time signInAs() returns.
        QVERIFY(c->users().isEmpty());
        QCOMPARE(c->filter(), UsersFilter::all);
        QCOMPARE(c->roleFilter(), u"All Roles"_s);
        QVERIFY(c->selectedRoleIds().isEmpty());
        // The new company's loads finish while the old answer is still held, so the late one
        // arrives on top of a complete list.
        QVERIFY(waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); }));
        gate.release();
        QVERIFY(droppedWithSession(std::move(late)));
        // One user is left, the second company's admin. Had the late answer been used, the list
        // would hold user 500, "Late".
        QCOMPARE(ids(c->users()).size(), 1);
        QCOMPARE(c->users().first().email, DemoState::kOtherAdminEmail);
        QStringList roleNames = c->roleNames();
        QCOMPARE(roleNames, (QStringList{"Owner", "Manager", "Cashier", "Staff"}));
    }
};

}  // namespace tst_users_roles_controller

// The .moc file included below is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header; without it the class's meta-object code would be missing when linking.
OVRA_TEST_MAIN(tst_users_roles_controller::TestUsersRolesController)
#include "tst_users_roles_controller.moc"

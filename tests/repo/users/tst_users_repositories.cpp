/*
 * Checks listing, creating, changing the status of and deleting users, both as requests on the
 * wire and as results or error texts. Most tests start a local server through TestEnv, sign in,
 * and either use its demo data or override one route with a canned answer before awaiting the
 * repository. The failure tests share one table of operations, so a row names an operation and the
 * test finds its route and call there. The static functions relativeTime, readUsers and
 * readCreated are tested without a server, on fixed times and bodies. An override must be in place
 * before the operation runs, as running it sends the request.
 */
#include "dev_server.h"
#include "repo/users/add_user_repository.h"
#include "repo/users/delete_user_repository.h"
#include "repo/users/update_user_status_repository.h"
#include "repo/users/users_repository.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace tst_users_repositories {

using namespace Qt::StringLiterals;

namespace {
// Stands for a task that ended without throwing, and so cannot be confused with an error whose
// message is empty.
const QString kNoFailure = u"<no failure>"_s;

// Waits for the task and turns an AppError into its message; the task's result is dropped. Other
// exception types are not caught here and leave the function.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const AppError& e) {
        return e.message();
    }
    return kNoFailure;
}

// Makes a handler that ignores the request and the demo state. Status and body are captured by
// value because the handler runs after this call has returned. The content type is JSON even for
// an HTML body, so a repository has to find out from the body itself that it is not JSON.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, u"application/json"_s);
    };
}

// Text that does not parse gives a null document, not an error.
QJsonDocument doc(const char* json) {
    return QJsonDocument::fromJson(json);
}

// Each users operation as one call, with the route it uses.
struct Operation {
    QString method;
    // For routes ending in an id this ends in ".*", so an override catches the call whatever id it
    // carries.
    QString pattern;
    // Nothing is sent until this is called, which leaves a test time to install its override. The
    // result type is void so that calls returning a list, a user or a bool fit in one table.
    std::function<QCoro::Task<void>()> run;
};

// Builds the table anew on each call. An unknown name looked up with value() gives an Operation
// whose run is empty, and calling that throws std::bad_function_call. The lambdas capture nothing:
// a capture would live in the std::function and not in the coroutine, and could be gone while the
// coroutine is still suspended.
QMap<QString, Operation> operations() {
    return {
        {u"list"_s,
         {u"GET"_s, u"/api/allUsers"_s,
          []() -> QCoro::Task<void> { co_await UsersRepository().fetchUsers(); }}},
        {u"create"_s,
         {u"POST"_s, u"/api/createUser"_s,
          []() -> QCoro::Task<void> {
              co_await AddUserRepository().createUser(u"Ada"_s, u"ada@x.test"_s, u"080"_s,
                                                      u"Manager"_s, u"Secret123"_s, u"Secret123"_s);
          }}},
        {u"status"_s,
         {u"PUT"_s, u"/api/toggleUserStatus/.*"_s,
          []() -> QCoro::Task<void> {
              co_await UpdateUserStatusRepository().updateUserStatus(u"5"_s, u"Active"_s);
          }}},
        {u"delete"_s,
         {u"DELETE"_s, u"/api/deleteUser/.*"_s,
          []() -> QCoro::Task<void> { co_await DeleteUserRepository().deleteUser(u"5"_s); }}},
    };
}

// Writes each user as "id=status", such as "7=Active", so that one list comparison checks order,
// ids and statuses together.
QStringList statuses(const QList<AppUser>& users) {
    QStringList out;
    for (const AppUser& u : users) out << u.id + u'=' + u.status;
    return out;
}
}  // namespace

class TestUsersRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listAgainstDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QList<AppUser> users = awaitTask(UsersRepository().fetchUsers());
        // The count belongs to the demo data and has to change with it.
        QCOMPARE(users.size(), 25);
        const AppUser& me = users.first();
        QCOMPARE(me.email, DemoState::kAdminEmail);
        QCOMPARE(me.status, u"Active"_s);  // the signed-in user keeps the server's status
        QCOMPARE(me.lastActive, std::optional<QString>(u"Just now"_s));
        // Nobody but the signed-in user may be listed as Active: the others show as Inactive
        // unless they are suspended.
        for (const AppUser& other : users.mid(1))
            QVERIFY2(other.status == "Inactive"_L1 || other.status == "Suspended"_L1,
                     qPrintable(other.fullName));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, u"GET"_s);
        QCOMPARE(sent.path, u"/api/allUsers"_s);
        QVERIFY(sent.headers.value(u"authorization"_s).startsWith("Bearer "_L1));
        QCOMPARE(sent.headers.value(u"accept"_s), u"application/json"_s);
        // The list is a GET without a body and names no content type; the delete call, also
        // without a body, does send one.
        QVERIFY(!sent.headers.contains(u"content-type"_s));
    }

    void listShapes_data() {
        // The bodies carry ids as numbers while AppUser holds them as text, so 1 is expected as
        // "1".
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("bare list")
            << QByteArray(R"([{"id": 1}, {"id": 2}])") << QStringList{"1", "2"};
        QTest::newRow("under data")
            << QByteArray(R"({"status": "success", "data": [{"id": 3}]})") << QStringList{"3"};
        // The id may also come as user_id.
        QTest::newRow("under users")
            << QByteArray(R"({"users": [{"user_id": 4}]})") << QStringList{"4"};
        QTest::newRow("data wins over users")
            << QByteArray(R"({"data": [{"id": 5}], "users": [{"id": 6}]})") << QStringList{"5"};
        // An object under data does not end the search; the list under users is still found.
        QTest::newRow("data not a list, users is")
            << QByteArray(R"({"data": {"id": 5}, "users": [{"id": 6}]})") << QStringList{"6"};
        QTest::newRow("entries that are not objects are passed over")
            << QByteArray(R"([{"id": 7}, 8, null, "x", {"id": 9}])") << QStringList{"7", "9"};
        // An empty list is a valid answer and gives no users, where a body with no list at all is
        // an error.
        QTest::newRow("empty") << QByteArray(R"({"data": []})") << QStringList{};
    }
    void listShapes() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/allUsers"_s, answer(200, body));
        QStringList got;
        for (const AppUser& u : awaitTask(UsersRepository().fetchUsers())) got << u.id;
        QCOMPARE(got, ids);
    }

    // Every failure form of the four users calls, with the exact message.
    void failures_data() {
        // The first column is a key of operations(). The rows show where the four calls differ,
        // above all in which statuses count as success and whether a 401 keeps the server's words.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray html = "<html><body>Bad gateway</body></html>";
        const QByteArray notFound = R"({"status": "error", "message": "User not found."})";
        QTest::newRow("list: users null") << "list" << 200 << QByteArray(R"({"users": null})")
                                          << R"(Unexpected response format: {"users":null})";
        QTest::newRow("list: an object without a list")
            << "list" << 200 << QByteArray(R"({"data": {"id": 1}})")
            << R"(Unexpected response format: {"data":{"id":1}})";
        // The list takes 200 but not 201, so this body is read as an error and its message is
        // thrown.
        QTest::newRow("list: 201 is no success")
            << "list" << 201 << QByteArray(R"({"message": "Created?"})") << "Created?";
        // For list, status and delete a 401 gives this fixed sentence, whatever the body says.
        QTest::newRow("list: 401")
            << "list" << 401 << QByteArray(R"({"message": "Unauthenticated."})")
            << "Unauthorized. Please log in again.";
        QTest::newRow("list: 404 message") << "list" << 404 << notFound << "User not found.";
        QTest::newRow("list: error page") << "list" << 500 << html << "Something went wrong";
        QTest::newRow("list: message null")
            << "list" << 500 << QByteArray(R"({"message": null})") << "Something went wrong";
        // Field errors are read for create but not for the list, so this body counts as having no
        // message.
        QTest::newRow("list: only field errors")
            << "list" << 422 << QByteArray(R"({"errors": {"a": ["b"]}})") << "Something went wrong";
        QTest::newRow("status: 401")
            << "status" << 401 << QByteArray("{}") << "Unauthorized. Please log in again.";
        QTest::newRow("status: 404") << "status" << 404 << notFound << "User not found.";
        QTest::newRow("status: 403 message")
            << "status" << 403
            << QByteArray(R"({"message": "You cannot change the status of your own account."})")
            << "You cannot change the status of your own account.";
        QTest::newRow("status: error page") << "status" << 502 << html << "Something went wrong";
        QTest::newRow("delete: 401")
            << "delete" << 401 << QByteArray() << "Unauthorized. Please log in again.";
        QTest::newRow("delete: 404") << "delete" << 404 << notFound << "User not found.";
        // With an empty object there is no message to show, hence the fallback sentence. The
        // status call, by contrast, accepts a 201.
        QTest::newRow("delete: 201 is no success")
            << "delete" << 201 << QByteArray("{}") << "Something went wrong";
        // Create has no fixed sentence for a 401 and passes on what the server said.
        QTest::newRow("create: 401 reads the message")
            << "create" << 401 << QByteArray(R"({"message": "Unauthenticated."})")
            << "Unauthenticated.";
        QTest::newRow("create: 500 page") << "create" << 500 << html << "Something went wrong";
        // The message and the first field error are joined by ": ". The message keeps its own full
        // stop, which is why ".:" appears in the expected text.
        QTest::newRow("create: 422 message and field")
            << "create" << 422
            << QByteArray(
                   R"({"message": "The given data was invalid.", "errors": {"email": ["The email has already been taken."]}})")
            << "The given data was invalid.: The email has already been taken.";
        // Without a message, "Validation error" takes its place before the field error.
        QTest::newRow("create: 422 without message")
            << "create" << 422
            << QByteArray(R"({"errors": {"role": ["The selected role is invalid."]}})")
            << "Validation error: The selected role is invalid.";
        // The empty list under zeta adds nothing. Of the two fields left, the text of the first,
        // "A", is shown and "B" is dropped.
        QTest::newRow("create: 422 fields in the server's order, empty lists give nothing")
            << "create" << 422
            << QByteArray(
                   R"({"message": "Invalid.", "errors": {"zeta": [], "alpha": ["A"], "beta": ["B"]}})")
            << "Invalid.: A";
        QTest::newRow("create: 422 message alone")
            << "create" << 422 << QByteArray(R"({"message": "Nope."})") << "Nope.";
        // A 422 body that is not JSON is shown as it came, after the same prefix.
        QTest::newRow("create: 422 not JSON")
            << "create" << 422 << QByteArray("<p>bad</p>") << "Validation error: <p>bad</p>";
        // The object under data has an id but is not under a user key, so it is not taken for the
        // user. The body is printed with its keys sorted, as QJsonObject keeps them: data comes
        // before status although it was sent after it.
        QTest::newRow("create: no user in the answer")
            << "create" << 201 << QByteArray(R"({"status": "success", "data": {"id": 3}})")
            << R"(Unexpected response format from server: {"data":{"id":3},"status":"success"})";
    }
    void failures() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Operation op = operations().value(operation);
        env.server()->override(op.method, op.pattern, answer(status, body));
        QCOMPARE(failureOf(op.run()), message);
        // Exactly one request means that a failed call is not repeated, and that signing in is not
        // logged.
        QCOMPARE(env.server()->requests().size(), 1);
    }

    // A success status does not help a body that is no JSON. Only the calls that read a result
    // from the answer are listed; status and delete are left out.
    void successBodyThatIsNotJson_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("list") << "list";
        QTest::newRow("create") << "create";
    }
    void successBodyThatIsNotJson() {
        QFETCH(QString, operation);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Operation op = operations().value(operation);
        env.server()->override(op.method, op.pattern, answer(200, "<html>maintenance</html>"));
        // Only the start is compared, which leaves the text after the colon open.
        QVERIFY(failureOf(op.run()).startsWith("Invalid response from the server: "_L1));
    }

    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        // keys() returns a list of its own, so the loop does not depend on the temporary map it
        // came from.
        for (const QString& name : operations().keys())
            QCOMPARE(failureOf(operations().value(name).run()), u"User not authenticated"_s);
        QCOMPARE(env.server()->requests().size(), 0);
    }

    // Told by its kind, never in the operating system's words ("Connection refused").
    void connectionFailureIsToldByItsKind() {
        TestEnv env(false);  // nothing listens at the base address
        // A token is needed even though no server runs: without one the call would stop at "User
        // not authenticated" and never try to connect.
        env.signInWith(QJsonObject{{"id", 1}}, u"t"_s);
        QCOMPARE(failureOf(operations().value(u"list"_s).run()),
                 u"No internet connection. Please try again."_s);
    }

    // The rows sit on both sides of each change of unit. Counts are rounded down, so 90 s is 1 min
    // and 3599 s is 59 min.
    void relativeTime_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("label");
        QTest::newRow("now") << qint64(0) << "Just now";
        // A negative age puts the time an hour after now, as when two clocks disagree; it must not
        // give a negative count.
        QTest::newRow("in the future") << qint64(-3600) << "Just now";
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("90 s") << qint64(90) << "1 min ago";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59 min ago";
        QTest::newRow("1 h") << qint64(3600) << "1 hour(s) ago";
        QTest::newRow("23 h 59 min") << qint64(86399) << "23 hour(s) ago";
        QTest::newRow("1 day") << qint64(86400) << "1 day(s) ago";
        // One second short of seven days, so still counted in days.
        QTest::newRow("6 days") << qint64(6 * 86400 + 86399) << "6 day(s) ago";
        QTest::newRow("7 days") << qint64(7 * 86400) << "1 week(s) ago";
        // 13 days divided by 7 is 1 whole week; the 6 days left over are dropped.
        QTest::newRow("13 days") << qint64(13 * 86400) << "1 week(s) ago";
        // One second short of 35 days: 34 / 7 gives 4 weeks. From 35 days on a date is shown
        // instead.
        QTest::newRow("34 days") << qint64(34 * 86400 + 86399) << "4 week(s) ago";
    }
    void relativeTime() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, label);
        // A fixed time in UTC is passed in as now, so the labels do not depend on the clock or
        // zone of the machine.
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
        QCOMPARE(UsersRepository::relativeTime(now.addSecs(-secondsAgo), now), label);
    }

    void fiveWeeksAndMoreGiveTheDateInTheTimesOwnCalendar() {
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
        // 23:30 on the 30th where it was written, whatever the local zone makes of it.
        const QDateTime written =
            QDateTime::fromString(u"2025-11-30T23:30:00+01:00"_s, Qt::ISODate);
        // The written time is 22:30 UTC, so a zone two hours ahead of UTC would already show
        // 12/01/2025. The date has to come from the value's own offset.
        QCOMPARE(UsersRepository::relativeTime(written, now), u"11/30/2025"_s);
        // Exactly five weeks is the first age shown as a date: 35 days before 10 March 2026 is 3
        // February, written month first.
        QCOMPARE(UsersRepository::relativeTime(now.addDays(-35), now), u"02/03/2026"_s);
    }

    void lastActiveAndStatusAsListed_data() {
        // An invalid QVariant stands for no signed-in user and is turned into nullopt by the test.
        QTest::addColumn<QVariant>("signedInId");
        QTest::addColumn<QStringList>("expected");
        // The statuses when no user is signed in. They are already normalised: isActive 1 and
        // "active" both give Active, and "pending" gives Inactive.
        const QStringList asSent{"7=Active", "8=Active", "9=Suspended", "10=Inactive"};
        QTest::newRow("no signed-in user: as sent") << QVariant() << asSent;
        QTest::newRow("signed in as 7: others not suspended are inactive")
            << QVariant(u"7"_s)
            << QStringList{"7=Active", "8=Inactive", "9=Suspended", "10=Inactive"};
        // With an id that matches no entry, even user 7 loses Active; the suspended user stays as
        // sent.
        QTest::newRow("signed in as someone unlisted")
            << QVariant(u"99"_s)
            << QStringList{"7=Inactive", "8=Inactive", "9=Suspended", "10=Inactive"};
    }
    void lastActiveAndStatusAsListed() {
        QFETCH(QVariant, signedInId);
        QFETCH(QStringList, expected);
        const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
        // Each entry tries another source. User 7 has updated_at one hour before now, user 8 has
        // only created_at, two days before, user 9 has blanks around the status and no date, and
        // user 10 has a date that cannot be read.
        const QJsonDocument body = doc(R"([
            {"id": 7, "isActive": 1, "updated_at": "2026-03-10T11:00:00Z", "last_active": "yesterday"},
            {"id": 8, "status": "active", "created_at": "2026-03-08T12:00:00Z"},
            {"id": 9, "status": " Suspended "},
            {"id": 10, "status": "pending", "updated_at": "not a date"}])");
        const std::optional<QString> id =
            signedInId.isValid() ? std::optional<QString>(signedInId.toString()) : std::nullopt;
        const QList<AppUser> users = UsersRepository::readUsers(body, id, now);
        QCOMPARE(statuses(users), expected);
        QStringList lastActive;
        for (const AppUser& u : users) lastActive << u.lastActive.value_or(u"<none>"_s);
        // The server's own last activity is replaced; without any date, "-".
        QCOMPARE(lastActive, (QStringList{"1 hour(s) ago", "2 day(s) ago", "-", "-"}));
    }

    void createSendsTheFieldsInOrderAsTyped() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The password starts and ends with a blank and has one inside, so trimming it anywhere on
        // the way would show in the body.
        const AppUser created = awaitTask(
            AddUserRepository().createUser(u"Ada Obi"_s, u"ada.obi@adaeze.test"_s, u"0803 000"_s,
                                           u"Manager"_s, u" pass word1 "_s, u" pass word1 "_s));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, u"POST"_s);
        QCOMPARE(sent.path, u"/api/createUser"_s);
        QCOMPARE(sent.headers.value(u"content-type"_s), u"application/json"_s);
        // Compared byte for byte, because the order of the fields is part of the check. A
        // QJsonObject would write its keys sorted, with email before fullName.
        QCOMPARE(
            sent.body,
            QByteArray(
                R"({"fullName":"Ada Obi","email":"ada.obi@adaeze.test","phoneNumber":"0803 000",)"
                R"("role":"Manager","password":" pass word1 ","password_confirmation":" pass word1 "})"));
        QCOMPARE(created.fullName, u"Ada Obi"_s);
        QCOMPARE(created.role, u"Manager"_s);
        QCOMPARE(created.status, u"Active"_s);
        // The id and the join date are not in the request, so they must come from the server's
        // answer.
        QVERIFY(!created.id.isEmpty());
        QVERIFY(created.joindate.has_value());
    }

    // Where the created user is looked for and how its fields are read. "Sent" is the role the
    // test passes to readCreated, and it is expected wherever the answer has no role.
    void createdUserForms_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("image");
        QTest::newRow("under user")
            << QByteArray(R"({"user": {"id": 5, "fullName": "A", "isActive": 1}})") << "5"
            << "A"
            << "Sent"
            << "Active"
            << "";
        // With no user key, an id is enough for the body itself to be taken as the user. The text
        // "TRUE" counts as active in any case shown here.
        QTest::newRow("the body itself, by id")
            << QByteArray(
                   R"({"id": "u-6", "role": "Cashier", "isActive": "TRUE", "profile_pic": "p.png"})")
            << "u-6"
            << ""
            << "Cashier"
            << "Active"
            << "p.png";
        // A fullName is enough too, and the id is then empty. Blanks around the 1 do not matter.
        QTest::newRow("the body itself, by fullName only")
            << QByteArray(R"({"fullName": "B", "isActive": " 1 "})") << ""
            << "B"
            << "Sent"
            << "Active"
            << "";
        // A role given as an object is read through its name.
        QTest::newRow("under data.user, role as object")
            << QByteArray(
                   R"({"data": {"user": {"id": 7, "role": {"name": "Manager"}, "isActive": 0}}})")
            << "7"
            << ""
            << "Manager"
            << "Inactive"
            << "";
        // A user key holding a text is passed over and the body is tried instead. With both
        // picture fields present, profileImageUrl wins over profile_pic.
        QTest::newRow("user not an object: the body carries an id")
            << QByteArray(
                   R"({"user": "x", "id": 8, "isActive": true, "profileImageUrl": "a.png", "profile_pic": "b.png"})")
            << "8"
            << ""
            << "Sent"
            << "Active"
            << "a.png";
        // Only isActive decides the status of a created user. The status text is not read here,
        // although readUsers does read it for the list.
        QTest::newRow("no isActive")
            << QByteArray(R"({"user": {"id": 9, "status": "active"}})") << "9"
            << ""
            << "Sent"
            << "Inactive"
            << "";
    }
    void createdUserForms() {
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, role);
        QFETCH(QString, status);
        QFETCH(QString, image);
        const AppUser user =
            AddUserRepository::readCreated(QJsonDocument::fromJson(body), u"Sent"_s);
        QCOMPARE(user.id, id);
        QCOMPARE(user.fullName, name);
        QCOMPARE(user.role, role);
        QCOMPARE(user.status, status);
        // A missing image is compared as an empty string, as the table has no other way to say
        // "none".
        QCOMPARE(user.image.value_or(QString()), image);
    }

    void statusBodyCarriesTheWantedState_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("Active") << "Active" << QByteArray(R"({"isActive":1})");
        QTest::newRow("Suspended") << "Suspended" << QByteArray(R"({"isActive":0})");
        QTest::newRow("Inactive") << "Inactive" << QByteArray(R"({"isActive":0})");
        // The comparison is exact: any status other than "Active" in this spelling sends 0 and so
        // switches the user off.
        QTest::newRow("lower-case active is not Active")
            << "active" << QByteArray(R"({"isActive":0})");
    }
    void statusBodyCarriesTheWantedState() {
        QFETCH(QString, status);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The call takes a 201 with an empty object as success, so it does not need the new state
        // in the answer.
        env.server()->override(u"PUT"_s, u"/api/toggleUserStatus/.*"_s, answer(201, "{}"));
        // The id holds a slash on purpose. It has to arrive as %2F, since a bare slash would split
        // it into two path segments and hit another route.
        QVERIFY(awaitTask(UpdateUserStatusRepository().updateUserStatus(u"a/b"_s, status)));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, u"PUT"_s);
        QCOMPARE(sent.path, u"/api/toggleUserStatus/a%2Fb"_s);
        QCOMPARE(sent.headers.value(u"content-type"_s), u"application/json"_s);
        QCOMPARE(sent.body, body);
    }

    void deleteConfirmations_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("204") << 204;
    }
    void deleteConfirmations() {
        QFETCH(int, status);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Both answers have an empty body, so the status alone has to confirm the delete.
        env.server()->override(u"DELETE"_s, u"/api/deleteUser/.*"_s, answer(status, {}));
        QVERIFY(awaitTask(DeleteUserRepository().deleteUser(u"12"_s)));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, u"/api/deleteUser/12"_s);
        QCOMPARE(sent.headers.value(u"content-type"_s), u"application/json"_s);
        // The content type is sent although the request has no body.
        QVERIFY(sent.body.isEmpty());
    }

    // The demo server keeps what was done: a created user signs in with the password as typed,
    // a suspended one is listed suspended, a deleted one is gone.
    void changesReachTheDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The role goes out in lower case and the phone number is a null string; the server
        // accepts both.
        const AppUser created = awaitTask(
            AddUserRepository().createUser(u"New Person"_s, u"new.person@adaeze.test"_s, QString(),
                                           u"cashier"_s, u" spaced pw "_s, u" spaced pw "_s));
        QCOMPARE(created.role, u"Cashier"_s);  // the server's own spelling of the role
        // The password is looked up in the server's state, as this shows that the blanks survived
        // storing and not just sending.
        QVERIFY(env.server()->withState([](DemoState& s) {
            const DemoUser* u = s.userByEmail(u"new.person@adaeze.test"_s);
            return u && u->password == " spaced pw "_L1;
        }));
        QVERIFY(
            awaitTask(UpdateUserStatusRepository().updateUserStatus(created.id, u"Suspended"_s)));
        // Fetches the whole list again on each call, so it sees what the server holds now; nullopt
        // means the user is not listed.
        auto find = [&] {
            for (const AppUser& u : awaitTask(UsersRepository().fetchUsers()))
                if (u.id == created.id) return std::optional<AppUser>(u);
            return std::optional<AppUser>();
        };
        // Suspended is a status the list keeps for other users. Active would not do for this
        // check, since it is shown as Inactive for anyone but the signed-in user.
        QCOMPARE(find()->status, u"Suspended"_s);
        QVERIFY(awaitTask(DeleteUserRepository().deleteUser(created.id)));
        QVERIFY(!find());
        // Deleting the same id again fails with the server's message, so a repeated delete is not
        // silently taken as done.
        QCOMPARE(failureOf(DeleteUserRepository().deleteUser(created.id)), u"User not found."_s);
    }
};

}  // namespace tst_users_repositories

// As with any Q_OBJECT class declared in a .cpp file, the moc output must be included after the
// class, or its meta-object code is not built.
OVRA_TEST_MAIN(tst_users_repositories::TestUsersRepositories)
#include "tst_users_repositories.moc"

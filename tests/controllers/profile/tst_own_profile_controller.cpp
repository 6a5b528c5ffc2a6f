/*
 * Tests how a fetched profile is merged into the shown user, written back to the stored session
 * and given a last-active label. The static steps merge, _persistUser, _relativeTime and
 * _ensureLastActive are called directly with fixed input. The reload tests then run
 * loadFreshProfile against overridden server answers and compare the controller's user with the
 * one the auth service holds. Where calls must overlap, an AnswerGate keeps the answer back until
 * the test releases it.
 */
#include "controllers/profile/own_profile_controller.h"
#include "dev_server.h"
#include "middleware/role_guard_middleware.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_own_profile_controller {

using namespace ServerAnswers;

namespace {
// A literal that fails to parse becomes an empty object, which merge treats as an answer without
// any fields.
QJsonObject obj(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// The baseline for merging and storing. Expected values such as "0801", "profiles/old.png" and "2h
// ago" come from here, so a change to this literal has to be carried into the data rows. The
// status "active" is read as "Active".
AppUser shownUser() {
    AppUser u =
        AppUser::fromJson(obj(R"({"id": 2, "full_name": "Tunde Bello", "email": "tunde@shop.ng",
        "phone_number": "0801", "role_name": "Cashier", "status": "active", "profile_pic": "profiles/old.png",
        "last_active": "2h ago", "created_at": "2024-01-02T09:00:00Z"})"));
    return u;
}
}  // namespace

// Tests that only touch the stored session use a plain TestEnv; those that call env.server() build
// it with true.
class TestOwnProfileController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only what the answer sent with a value replaces what is shown; id and status never do.
    void merge_data() {
        QTest::addColumn<QByteArray>("fetched");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("id");
        // The answer sends id 9 and status "suspended" on purpose, yet the id must stay "2" and
        // the status "Active". The name and phone arrive under other keys than in shownUser and
        // are still recognised.
        QTest::newRow("all present")
            << QByteArray(
                   R"({"id": 9, "fullName": "T. Bello", "phone": "0802", "role_name": "Manager",
                                            "profile_pic": "profiles/new.png", "status": "suspended"})")
            << "T. Bello"
            << "0802"
            << "Manager"
            << "profiles/new.png"
            << "2";
        QTest::newRow("all absent") << QByteArray("{}") << "Tunde Bello"
                                    << "0801"
                                    << "Cashier"
                                    << "profiles/old.png"
                                    << "2";
        // An empty name and a picture of blanks count as not sent, so neither wipes what is shown.
        QTest::newRow("empty name, blank image kept")
            << QByteArray(R"({"full_name": "", "profile_pic": "   "})") << "Tunde Bello"
            << "0801"
            << "Cashier"
            << "profiles/old.png"
            << "2";
        // The phone follows another rule than the name and picture: two blanks are taken as a
        // value and replace "0801".
        QTest::newRow("blank phone replaces")
            << QByteArray(R"({"phone_number": "  "})") << "Tunde Bello"
            << "  "
            << "Cashier"
            << "profiles/old.png"
            << "2";
        QTest::newRow("role as an object")
            << QByteArray(R"({"role": {"name": "Admin"}})") << "Tunde Bello"
            << "0801"
            << "Admin"
            << "profiles/old.png"
            << "2";
    }
    void merge() {
        QFETCH(QByteArray, fetched);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, role);
        QFETCH(QString, image);
        QFETCH(QString, id);
        const AppUser merged = OwnProfileController::merge(shownUser(), obj(fetched));
        QCOMPARE(merged.fullName, name);
        QCOMPARE(merged.phoneNumber, phone);
        QCOMPARE(merged.role, role);
        // value_or turns a lost picture into an empty text, so the row fails with a readable
        // difference instead of reading an empty optional.
        QCOMPARE(merged.image.value_or(QString()), image);
        QCOMPARE(merged.id, id);
        // Checked against a constant and not a column, because no row is allowed to change the
        // status.
        QCOMPARE(merged.status, QStringLiteral("Active"));
    }

    // A reload whose answer names no role keeps the cashier a cashier, stored and guarded.
    void missingRoleKeepsTheCashiersGuard() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The override has to be in place before the reload starts. Its answer names no role, so a
        // default filled in while parsing would show up in the checks below.
        env.server()->override("GET", "/api/userdetails",
                               raw(200, R"({"user": {"full_name": "Tunde B."}})"));
        OwnProfileController c(AppUser::fromJson(*env.auth().getCurrentUser()));
        awaitTask(c.loadFreshProfile());
        QCOMPARE(c.user().fullName, QStringLiteral("Tunde B."));
        // The role is followed through three stages: the shown user, the stored session and the
        // guard's decision. A cashier asking for /dashboard must still be sent to /noPermission
        // after the reload.
        QCOMPARE(c.user().role, QStringLiteral("Cashier"));
        QCOMPARE(env.auth().userRole(), QStringLiteral("Cashier"));
        QCOMPARE(env.auth().getCurrentUser()->value("full_name"), QJsonValue("Tunde B."));
        QCOMPARE(RoleGuardMiddleware().redirect(QStringLiteral("/dashboard")),
                 std::optional<QString>("/noPermission"));
    }

    // The stored user keeps its own key names; what is absent is never written as a default.
    void persistedKeys_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");  // the keys checked, with their values
        QTest::addColumn<QStringList>("absent");
        // The absent list guards against a second spelling: with full_name stored, neither name
        // nor fullName may appear beside it.
        QTest::newRow("snake case keys kept")
            << QByteArray(R"({"full_name": "x", "phone_number": "x", "role_name": "Cashier"})")
            << QByteArray(
                   R"({"full_name": "Tunde Bello", "phone_number": "0801", "role_name": "Cashier"})")
            << QStringList{"name", "phone", "fullName"};
        // With no spelling stored to follow, the name and phone are written as "name" and "phone",
        // while the e-mail is replaced under its existing key.
        QTest::newRow("no name or phone keys")
            << QByteArray(R"({"email": "old@x.y", "role": "Cashier"})")
            << QByteArray(
                   R"({"name": "Tunde Bello", "phone": "0801", "email": "tunde@shop.ng", "role": "Cashier"})")
            << QStringList{"full_name", "phone_number"};
        QTest::newRow("both name keys written")
            << QByteArray(R"({"full_name": "a", "fullName": "b"})")
            << QByteArray(R"({"full_name": "Tunde Bello", "fullName": "Tunde Bello"})")
            << QStringList{"name"};
        // Only profileImageUrl is updated. The "image" entry keeps its "x", so a picture key that
        // was not chosen is left alone.
        QTest::newRow("picture where the reader looks")
            << QByteArray(R"({"profileImageUrl": "old.png", "image": "x"})")
            << QByteArray(R"({"profileImageUrl": "profiles/old.png", "image": "x"})")
            << QStringList{"profile_pic"};
        // With no picture or activity key stored, the values go to profile_pic and last_active.
        QTest::newRow("picture under profile_pic")
            << QByteArray(R"({"email": "e"})")
            << QByteArray(R"({"profile_pic": "profiles/old.png", "last_active": "2h ago"})")
            << QStringList{"image", "avatar"};
        // The value replaces "yesterday" under lastLogin, and no last_active is added next to it.
        QTest::newRow("last active where it was")
            << QByteArray(R"({"lastLogin": "yesterday"})")
            << QByteArray(R"({"lastLogin": "2h ago"})") << QStringList{"last_active"};
    }
    void persistedKeys() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, absent);
        TestEnv env;
        // The session must be saved first, since _persistUser writes nothing when no user is
        // stored.
        env.auth().saveUser(obj(stored));
        OwnProfileController::_persistUser(env.auth(), shownUser());
        const QJsonObject written = *env.auth().getCurrentUser();
        const QJsonObject want = obj(expected);
        // Only the listed keys are compared, as the written user also holds other fields of
        // shownUser.
        for (const QString& key : want.keys()) QCOMPARE(written.value(key), want.value(key));
        // The message names the key, because a bare QVERIFY in a loop would not tell which one was
        // found.
        for (const QString& key : absent) QVERIFY2(!written.contains(key), qPrintable(key));
        QVERIFY(written.value("updated_at").isString());
    }

    void aUserWithoutPictureLeavesTheStoredOne() {
        TestEnv env;
        env.auth().saveUser(obj(R"({"profile_pic": "profiles/kept.png", "role_name": "Cashier"})"));
        AppUser noPicture = shownUser();
        // A user without a picture means that none is known, not that it was removed, so the
        // stored path has to survive the write.
        noPicture.image.reset();
        noPicture.role = QStringLiteral("Cashier");
        OwnProfileController::_persistUser(env.auth(), noPicture);
        QCOMPARE(env.auth().getCurrentUser()->value("profile_pic"),
                 QJsonValue("profiles/kept.png"));
        // Nothing stored: nothing written.
        env.auth().logoutLocal();
        // With the session gone, a write must not bring a user back.
        OwnProfileController::_persistUser(env.auth(), shownUser());
        QVERIFY(!env.auth().user());
    }

    // A session stored as {"user": ..., ...} keeps its other entries.
    void wrappedSessionKeepsItsEntries() {
        TestEnv env;
        env.auth().saveUser(obj(
            R"({"user": {"full_name": "Old", "role_name": "Manager"}, "company": {"id": 1}, "rememberMe": true})"));
        OwnProfileController::_persistUser(env.auth(), shownUser());
        // user() returns the whole stored object with its wrapper, while getCurrentUser() returns
        // the inner user. Both are read here to show that the inner user changed and its
        // neighbours did not.
        const QJsonObject stored = *env.auth().user();
        QCOMPARE(stored.value("company"), QJsonValue(QJsonObject{{"id", 1}}));
        QCOMPARE(stored.value("rememberMe"), QJsonValue(true));
        QCOMPARE(stored.value("user").toObject().value("full_name"), QJsonValue("Tunde Bello"));
        QCOMPARE(env.auth().getCurrentUser()->value("role_name"), QJsonValue("Cashier"));
    }

    // Units are cut down to whole numbers: 90 s gives "1m ago", 61 minutes "1h ago", and 6 days 23
    // hours still "6d ago".
    void relativeTime_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("label");
        QTest::newRow("59 s") << qint64(59) << "Just now";
        // The negative value puts the moment five minutes after now, which must not give a
        // negative count.
        QTest::newRow("in the future") << qint64(-300) << "Just now";
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        QTest::newRow("61 min") << qint64(61 * 60) << "1h ago";
        QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << "6d ago";
        // Seven days before 8 March 2025 is 1 March, written with the month first. This is the
        // first age that shows a date instead of a count.
        QTest::newRow("7 days: the date") << qint64(7 * 86400) << "03/01/2025";
    }
    void relativeTime() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, label);
        const QDateTime now(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC);
        QCOMPARE(OwnProfileController::_relativeTime(now.addSecs(-secondsAgo), now), label);
    }

    // The same user gains one better source at a time: nothing gives "-", then the join date, then
    // the later change, and at last a label of its own. Each step must win over the one before it.
    void lastActiveFilledFromChanges() {
        const QDateTime now(QDate(2025, 3, 8), QTime(12, 0), Qt::UTC);
        AppUser u;
        QCOMPARE(OwnProfileController::_ensureLastActive(u, now).lastActive,
                 std::optional<QString>("-"));
        u.joindate = now.addDays(-2);
        QCOMPARE(OwnProfileController::_ensureLastActive(u, now).lastActive,
                 std::optional<QString>("2d ago"));
        u.updatedAt = now.addSecs(-300);
        QCOMPARE(OwnProfileController::_ensureLastActive(u, now).lastActive,
                 std::optional<QString>("5m ago"));
        // A label made only of blanks counts as missing, so the text is still worked out from
        // updatedAt, 300 s back.
        u.lastActive = QStringLiteral("  ");
        QCOMPARE(OwnProfileController::_ensureLastActive(u, now).lastActive,
                 std::optional<QString>("5m ago"));
        u.lastActive = QStringLiteral("Online");
        QCOMPARE(OwnProfileController::_ensureLastActive(u, now).lastActive,
                 std::optional<QString>("Online"));
    }

    void failedReloadKeepsEverything() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        const QJsonObject before = *env.auth().getCurrentUser();
        // Holding the answer keeps the first reload running while the second is tried. The second
        // call must return before release(), or awaiting it would never end.
        AnswerGate gate;
        env.server()->override("GET", "/api/userdetails",
                               gate.hold(raw(500, R"({"message": "Exception: Server busy"})")));
        OwnProfileController c(shownUser());
        QCoro::Task<void> reload = c.loadFreshProfile();
        QVERIFY(c.isLoading());
        awaitTask(c.loadFreshProfile());  // ignored while one runs
        gate.release();
        awaitTask(std::move(reload));
        QCOMPARE(c.errorText(), QStringLiteral("Server busy"));
        // shownUser already has the label "2h ago", so _ensureLastActive leaves it alone and the
        // comparison does not depend on the clock.
        QCOMPARE(c.user(), OwnProfileController::_ensureLastActive(shownUser()));
        QCOMPARE(*env.auth().getCurrentUser(), before);
        // Counted before the next reload, which sends a request of its own.
        QCOMPARE(env.server()->requests().size(), 1);
        // A failure without an answer is told in the network layer's own words.
        env.server()->override("GET", "/api/userdetails", [](const DevRequest&, DemoState&) {
            return DevResponse::dropped();
        });
        awaitTask(c.loadFreshProfile());
        // The exact wording is left open; the text only has to exist and carry no "Exception"
        // prefix.
        QVERIFY(!c.errorText().isEmpty());
        QVERIFY(!c.errorText().startsWith("Exception"));
    }

    // A reload that started before an edit was applied never overwrites it.
    void aReloadOlderThanAnEditIsDropped() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        env.server()->override("GET", "/api/userdetails",
                               gate.hold(raw(200, R"({"user": {"full_name": "Before Edit"}})")));
        OwnProfileController c(AppUser::fromJson(*env.auth().getCurrentUser()));
        // The order matters: the reload starts first, the edit is applied while its answer is
        // held, and only then is the answer let through.
        QCoro::Task<void> reload = c.loadFreshProfile();
        AppUser edited = c.user();
        edited.fullName = QStringLiteral("After Edit");
        c.applyEdited(edited);
        gate.release();
        awaitTask(std::move(reload));
        QCOMPARE(c.user().fullName, QStringLiteral("After Edit"));
        // The stored session must show the edited name too, so applyEdited has to reach the
        // session and the late answer must not.
        QCOMPARE(env.auth().userDisplayName(), QStringLiteral("After Edit"));
        // Dropping the answer must still end the loading state, since a reload is ignored while
        // another one runs.
        QVERIFY(!c.isLoading());
    }
};

}  // namespace tst_own_profile_controller

OVRA_TEST_MAIN(tst_own_profile_controller::TestOwnProfileController)
#include "tst_own_profile_controller.moc"

/*
 * Tests the saving of an edited profile, from the static helpers that build the new user up to a
 * full submit against the dev server. storedAfterSave and editedUser are fed hand-written answers
 * and need no environment. The remaining tests build a TestEnv, sign in where a session is needed,
 * then create the controller and run its coroutines to their end with awaitTask. Results are read
 * from the returned optional, the latest snackbar, the server's request log and the user kept by
 * the auth service.
 */
#include "controllers/profile/edit_profile_controller.h"
#include "controllers/profile/own_profile_controller.h"
#include "dev_server.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QFile>
#include <QtTest>

namespace tst_edit_profile_controller {

namespace {
// Text that does not parse to a JSON object, "null" included, gives an empty object and no error,
// so a typo in a literal shows up later as missing keys.
QJsonObject obj(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// The user the form is opened on. It is read through fromJson, so the numeric id 2 becomes the
// text "2" and profile_pic becomes the image, which editedUserKeepsWhatWasNotSent compares
// against.
AppUser cashier() {
    return AppUser::fromJson(obj(
        R"({"id": 2, "full_name": "Tunde Bello", "email": "tunde@shop.ng", "role_name": "Cashier",
                                     "profile_pic": "profiles/old.png"})"));
}
}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// slot named before the suffix, and the two must keep matching names and column types.
class TestEditProfileController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. The hook is static, so one left by
    // pickingAPhoto would otherwise answer the picks of a later test.
    void init() { FilePicker::setTestHook({}); }

    // What a save writes into the stored user: the answer's values, else the submitted ones; an id,
    // a role or a picture only when the answer sent one.
    void storedAfterSave_data() {
        QTest::addColumn<QByteArray>("stored");  // "null": nothing stored
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("expected");
        // The id goes in as the number 7 and must come out as the text "7". The single picture
        // sent is written under two keys, profile_pic and profileImageUrl.
        QTest::newRow("nothing stored, everything sent")
            << QByteArray("null")
            << QByteArray(
                   R"({"id": 7, "full_name": "Ada", "email": "a@b.ng", "phone_number": "01", "role_name": "Manager", "profile_pic": "p.png"})")
            << QByteArray(
                   R"({"id": "7", "fullName": "Ada", "email": "a@b.ng", "phoneNumber": "01", "role": "Manager",
                             "profile_pic": "p.png", "profileImageUrl": "p.png"})");
        // The typed name is added as fullName while the stored full_name stays "Old", so both
        // spellings can sit side by side with different values after a save.
        QTest::newRow("nothing sent: the submitted values, no id, no role, no picture")
            << QByteArray(
                   R"({"full_name": "Old", "role_name": "Cashier", "profile_pic": "old.png"})")
            << QByteArray("{}")
            << QByteArray(
                   R"({"full_name": "Old", "fullName": "Typed Name", "email": "typed@x.ng", "phoneNumber": "0700",
                             "role_name": "Cashier", "profile_pic": "old.png"})");
        QTest::newRow("a role object becomes its name")
            << QByteArray(R"({"role": {"name": "Cashier"}})")
            << QByteArray(R"({"role": {"name": "Manager"}})")
            << QByteArray(R"({"role": "Manager", "fullName": "Typed Name"})");
    }
    void storedAfterSave() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, expected);
        // The missing user has to be told apart here, because obj() would turn "null" into an
        // empty stored user, which is another case.
        const std::optional<QJsonObject> before =
            stored == "null" ? std::nullopt : std::optional<QJsonObject>(obj(stored));
        QJsonObject written = EditProfileController::storedAfterSave(
            before, obj(answer), "Typed Name", "typed@x.ng", "0700");
        // take() checks the time stamp and removes it in one step. Left in, it would break the
        // whole-object comparison below, since no row can name its value in advance.
        QVERIFY(written.take("updated_at").isString());
        const QJsonObject want = obj(expected);
        // The first two rows compare whole objects, so a surplus key such as an unsent role fails
        // them. The last row checks just its listed keys, as the result also carries the typed
        // e-mail and phone.
        if (stored == "null" || answer == "{}") {
            QCOMPARE(written, want);
        } else {
            for (const QString& key : want.keys()) QCOMPARE(written.value(key), want.value(key));
        }
    }

    // The sources are mixed on purpose: the name comes from the answer, the e-mail from the form
    // because the answer has none, and the role, picture and id from the user before the edit.
    void editedUserKeepsWhatWasNotSent() {
        const AppUser edited = EditProfileController::editedUser(
            cashier(), obj(R"({"fullName": "T. Bello"})"), "typed", "typed@x.ng", " ");
        QCOMPARE(edited.fullName, QStringLiteral("T. Bello"));
        QCOMPARE(edited.email, QStringLiteral("typed@x.ng"));
        QCOMPARE(edited.role, QStringLiteral("Cashier"));
        QCOMPARE(edited.image, std::optional<QString>("profiles/old.png"));
        QCOMPARE(edited.id, QStringLiteral("2"));

        // The label shown before the edit is not carried over: the profile fills a blank one from
        // the returned user's time stamps.
        AppUser shown = cashier();
        shown.lastActive = QStringLiteral("3 days ago");
        const AppUser returned = EditProfileController::editedUser(
            shown, obj(R"({"fullName": "T. Bello", "updated_at": "2025-01-31T09:00:00Z"})"), "t",
            "t@x.ng", "");
        QVERIFY(returned.lastActive.value_or(QString()).trimmed().isEmpty());
        // Five minutes after the updated_at of the answer. Passing the time in keeps the label
        // independent of the real clock.
        const QDateTime now = QDateTime(QDate(2025, 1, 31), QTime(9, 5), Qt::UTC);
        QCOMPARE(OwnProfileController::_ensureLastActive(returned, now).lastActive,
                 OwnProfileController::_relativeTime(*returned.updatedAt, now));
        // A label sent by the answer itself is taken as it is, in place of the old "3 days ago".
        QCOMPARE(EditProfileController::editedUser(shown, obj(R"({"lastActive": "Online"})"), "t",
                                                   "t@x.ng", "")
                     .lastActive,
                 std::optional<QString>(QStringLiteral("Online")));
    }

    // Each row breaks one condition: the blank name is tried while signed in, the missing token
    // with a good name. The message therefore tells which check stopped the submit.
    void checksBeforeSending_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << true << "   "
                                    << "Full name is required";
        QTest::newRow("no token") << false << "Ada"
                                  << "User not authenticated";
    }
    void checksBeforeSending() {
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestEnv env(true);
        if (signedIn) env.signInAs(DemoState::kAdminEmail);
        EditProfileController c(cashier());
        QVERIFY(!awaitTask(c.submit(name, "a@b.ng", "")));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Error"));
        QCOMPARE(Snackbar::latestMessage(), message);
        // The log is empty even in the row that signed in, so signInAs adds no entry of its own.
        // Tests that count requests depend on this.
        QVERIFY(env.server()->requests().isEmpty());
    }

    // The typed values carry blanks on both sides to show that they are trimmed before they are
    // sent. The user must be signed in before the controller is built, as getCurrentUser() is
    // dereferenced without a check.
    void aSaveStoresAndGivesTheUser() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        EditProfileController c(AppUser::fromJson(*env.auth().getCurrentUser()));
        const std::optional<AppUser> saved =
            awaitTask(c.submit("  Tunde B. Bello ", " tunde.b@shop.ng ", " 0809 "));
        QVERIFY(saved);
        QCOMPARE(saved->fullName, QStringLiteral("Tunde B. Bello"));
        QCOMPARE(saved->role, QStringLiteral("Cashier"));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.formFields.value("fullName"), QStringLiteral("Tunde B. Bello"));
        QCOMPARE(sent.formFields.value("email"), QStringLiteral("tunde.b@shop.ng"));
        QCOMPARE(sent.formFields.value("phoneNumber"), QStringLiteral("0809"));
        QVERIFY(sent.files.isEmpty());
        const QJsonObject stored = *env.auth().getCurrentUser();
        QCOMPARE(stored.value("fullName"), QJsonValue("Tunde B. Bello"));
        QCOMPARE(env.auth().userRole(), QStringLiteral("Cashier"));
        QVERIFY(!c.isSaving());
    }

    void aRefusedSaveKeepsTheForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Copied before the submit, so the later comparison shows that a refusal changes nothing
        // in the stored user.
        const QJsonObject before = *env.auth().getCurrentUser();
        EditProfileController c(cashier());
        // The e-mail of another demo user is taken.
        QVERIFY(!awaitTask(c.submit("Ada", DemoState::kCashierEmail, "")));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Update failed"));
        QCOMPARE(Snackbar::latestMessage(),
                 QStringLiteral("Update failed (422): The given data was invalid."));
        QCOMPARE(*env.auth().getCurrentUser(), before);
        QVERIFY(!c.isSaving());
    }

    void aSecondPressWhileSavingSendsNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The gate holds the server's answer until release(), which guarantees that the first save
        // is still running when the second press comes.
        AnswerGate gate;
        env.server()->override(
            "POST", "/api/updateUser", gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(200,
                                         QJsonObject{{"user", QJsonObject{{"fullName", "Ada"}}}});
            }));
        EditProfileController c(cashier());
        // A QCoro task starts running when it is called, so isSaving() is already true on return.
        // The task is kept because it has to be awaited after the gate opens.
        QCoro::Task<std::optional<AppUser>> first = c.submit("Ada", "a@b.ng", "");
        QVERIFY(c.isSaving());
        // This must end while the gate is still closed. A second submit that sent a request would
        // wait here for an answer that is released only on the next line.
        QVERIFY(!awaitTask(c.submit("Ada", "a@b.ng", "")));
        gate.release();
        QVERIFY(awaitTask(std::move(first)).has_value());
        QCOMPARE(env.server()->requests().size(), 1);
    }

    // One controller goes through three picks: cancelled, failing and successful. The order shows
    // that neither a cancel nor an error prevents a later pick.
    void pickingAPhoto() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString path = env.dir() + QStringLiteral("/me.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
        file.close();
        EditProfileController c(cashier());
        FilePicker::setTestHook([](const FilePicker::Options&) { return QStringList(); });
        awaitTask(c.pickImage());
        QVERIFY(!c.hasPickedPhoto());
        // The return type is spelled out because the body only throws, and the lambda would
        // otherwise be deduced to return void.
        FilePicker::setTestHook([](const FilePicker::Options&) -> QStringList {
            throw std::runtime_error("no dialog");
        });
        awaitTask(c.pickImage());
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Image Picker Error"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("no dialog"));
        // The path is handed out only when the controller asks for exactly these extensions in
        // this order, so the checks on pickedPath and pickedName also cover the filter.
        FilePicker::setTestHook([path](const FilePicker::Options& o) {
            return o.extensions == QStringList{"png", "jpg", "jpeg"} ? QStringList{path}
                                                                     : QStringList{};
        });
        awaitTask(c.pickImage());
        QCOMPARE(c.pickedPath(), std::optional<QString>(path));
        QCOMPARE(c.pickedName(), std::optional<QString>("me.png"));
        QVERIFY(awaitTask(c.submit("Ada", "a@b.ng", "")).has_value());
        // value(0) gives a default entry when no file was uploaded, so a missing photo fails the
        // comparison instead of reading past the end.
        QCOMPARE(env.server()->requests().last().files.value(0).filename, QStringLiteral("me.png"));
    }
};

}  // namespace tst_edit_profile_controller

// The class is named in full because the macro stands outside the namespace. The .moc include
// after it is needed since a class with Q_OBJECT is defined in this .cpp.
OVRA_TEST_MAIN(tst_edit_profile_controller::TestEditProfileController)
#include "tst_edit_profile_controller.moc"

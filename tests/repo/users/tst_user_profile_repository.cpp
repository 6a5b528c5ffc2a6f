/*
 * Runs the signed-in user's profile calls against a local server and checks both ends: the request
 * the server logged and the AppUser or error text the caller gets back. A test builds a TestEnv,
 * signs in as a demo user, may override one route with a canned answer, then awaits the
 * repository's task. Slots ending in _data fill a table, and Qt Test runs the slot of the matching
 * name once per row. Signing in has to come before a call that should reach the server, since
 * without a token the call fails and sends nothing.
 */
#include "dev_server.h"
#include "platform/api_config.h"
#include "repo/users/user_profile_repository.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QFile>
#include <QtTest>

namespace tst_user_profile_repository {

using namespace ServerAnswers;

namespace {
// Fixes the name, the email and an empty phone number, so a test varies nothing but the photo path
// and the file name it is sent under. With both left out, the form goes without a photo.
QCoro::Task<AppUser> update(std::optional<QString> path = std::nullopt,
                            std::optional<QString> name = std::nullopt) {
    return UserProfileRepository().updateUserProfile("Ada Obi", "ada@shop.ng", "", path, name);
}
}  // namespace

// The signed-in user's own record against the local server.
class TestUserProfileRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheSignedInUser() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        const AppUser u = awaitTask(UserProfileRepository().fetchUserProfile());
        QCOMPARE(u.fullName, QStringLiteral("Tunde Bello"));
        QCOMPARE(u.role, QStringLiteral("Cashier"));
        // The last log entry is the read above. Signing in adds no entry of its own, which the
        // empty-log check at the end of this class also relies on.
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/userdetails"));
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
        // The record as written keeps what the answer left out out.
        env.server()->override("GET", "/api/userdetails",
                               raw(200, R"({"user": {"full_name": "Tunde"}})"));
        // Gives the object under "user" as plain JSON, so the one key sent is the one key that
        // comes back, with no defaults filled in.
        const QJsonObject record = awaitTask(UserProfileRepository().fetchUserRecord());
        QCOMPARE(record, (QJsonObject{{"full_name", "Tunde"}}));
    }

    // A row with kNoFailure expects the read to succeed. The other messages must match exactly,
    // including the compact JSON of the body after "Unexpected response format".
    void readFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("201 is success")
            << 201 << QByteArray(R"({"user": {"id": 1}})") << kNoFailure;
        // The read looks for the user at the top level; the same user under data is refused here,
        // although the update accepts it there.
        QTest::newRow("no user object")
            << 200 << QByteArray(R"({"data": {"user": {"id": 1}}})")
            << R"(Unexpected response format: {"data":{"user":{"id":1}}})";
        QTest::newRow("user is a text") << 200 << QByteArray(R"({"user": "me"})")
                                        << R"(Unexpected response format: {"user":"me"})";
        QTest::newRow("a list") << 200 << QByteArray("[1,2]")
                                << "Unexpected response format: [1,2]";
        QTest::newRow("message") << 500 << QByteArray(R"({"message": "Down", "error": "x"})")
                                 << "Down";
        // A null message counts as absent, so the text under error is taken next.
        QTest::newRow("error after message")
            << 404 << QByteArray(R"({"message": null, "error": "Not found"})") << "Not found";
        // Blanks alone are no message either, and with no error text to fall back on the fixed
        // sentence is shown.
        QTest::newRow("blank message")
            << 500 << QByteArray(R"({"message": "  "})") << "Something went wrong";
        QTest::newRow("error after a blank message")
            << 404 << QByteArray(R"({"message": "", "error": "Not found"})") << "Not found";
        QTest::newRow("401") << 401 << QByteArray(R"({"message": "Unauthenticated."})")
                             << "Unauthenticated.";
        QTest::newRow("HTML page")
            << 502 << QByteArray("<html>bad gateway</html>") << "Something went wrong";
    }
    void readFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/userdetails", raw(status, body));
        QCOMPARE(failureOf(UserProfileRepository().fetchUserProfile()), message);
    }

    // The form's fields, "_method", and the picked photo under its given name.
    void updateRequest_data() {
        // withPhoto decides whether a path is passed at all. sentName is not compared in the row
        // without a photo.
        QTest::addColumn<bool>("withPhoto");
        QTest::addColumn<QString>("name");  // the file name given; empty: none
        QTest::addColumn<QString>("sentName");
        QTest::newRow("no photo") << false << ""
                                  << "";
        // The name is the last part of the path the test writes; the directory must not reach the
        // server.
        QTest::newRow("photo under its own name") << true << ""
                                                  << "me.jpg";
        QTest::newRow("photo under the given name") << true << "Portrait.JPG"
                                                    << "Portrait.JPG";
    }
    void updateRequest() {
        QFETCH(bool, withPhoto);
        QFETCH(QString, name);
        QFETCH(QString, sentName);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString path = env.dir() + QStringLiteral("/me.jpg");
        // The file must be closed before the update, so that its bytes are on disk when the upload
        // reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg-bytes");
        file.close();
        // An empty name in the table becomes nullopt here, which makes the repository use the
        // file's own name instead of an empty one.
        const AppUser u =
            awaitTask(update(withPhoto ? std::optional<QString>(path) : std::nullopt,
                             name.isEmpty() ? std::nullopt : std::optional<QString>(name)));
        QCOMPARE(u.fullName, QStringLiteral("Ada Obi"));
        QCOMPARE(u.email, QStringLiteral("ada@shop.ng"));
        QCOMPARE(u.image.has_value(), withPhoto);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.path, QStringLiteral("/api/updateUser"));
        // The map is compared as a whole: a missing or extra field fails, while the order in the
        // form is left open. The empty phone number still has to be sent.
        const QMap<QString, QString> fields{{"fullName", "Ada Obi"},
                                            {"email", "ada@shop.ng"},
                                            {"phoneNumber", ""},
                                            {"_method", "POST"}};
        QCOMPARE(sent.formFields, fields);
        QCOMPARE(sent.files.size(), withPhoto ? 1 : 0);
        if (withPhoto) {
            QCOMPARE(sent.files.first().field, QStringLiteral("profile_pic"));
            QCOMPARE(sent.files.first().filename, sentName);
            // The general type is expected even for a .jpg name, so it does not follow from the
            // extension.
            QCOMPARE(sent.files.first().contentType, QStringLiteral("application/octet-stream"));
            QCOMPARE(sent.files.first().content, QByteArray("jpeg-bytes"));
            // The photo comes back from the uploads address.
            QVERIFY(u.safeImage(ApiConfig::uploadsBase()).startsWith(env.server()->baseUrl() + "/uploads/profiles/"));
        }
    }

    void updateFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("data.user")
            << 200 << QByteArray(R"({"data": {"user": {"fullName": "A"}}})") << kNoFailure;
        QTest::newRow("no user") << 200 << QByteArray(R"({"status": "success"})")
                                 << R"(Unexpected response format: {"status":"success"})";
        // The update puts the status before the server's text, so 422 and its message become
        // "Update failed (422): ...", where the read shows the message bare.
        QTest::newRow("422") << 422
                             << QByteArray(R"({"message": "The email has already been taken."})")
                             << "Update failed (422): The email has already been taken.";
        QTest::newRow("500 HTML") << 500 << QByteArray("<html/>")
                                  << "Update failed (500): Something went wrong";
    }
    void updateFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("POST", "/api/updateUser", raw(status, body));
        QCOMPARE(failureOf(update()), message);
    }

    // The first two calls come before the sign-in and stop at the missing token. The third has a
    // token, gets past that check and stops at a photo that was never written.
    void nothingIsSentWithoutTokenOrWithAPhotoGone() {
        TestEnv env(true);
        QCOMPARE(failureOf(UserProfileRepository().fetchUserProfile()),
                 QStringLiteral("User not authenticated"));
        QCOMPARE(failureOf(update()), QStringLiteral("User not authenticated"));
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(failureOf(update(env.dir() + QStringLiteral("/gone.png"))),
                 UserProfileRepository::kPhotoUnreadable);
        // One check at the end covers the three calls, because a request sent by an earlier one
        // would still be in the log.
        QVERIFY(env.server()->requests().isEmpty());
    }
};

}  // namespace tst_user_profile_repository

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
OVRA_TEST_MAIN(tst_user_profile_repository::TestUserProfileRepository)
#include "tst_user_profile_repository.moc"

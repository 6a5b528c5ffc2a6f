/*
 * Exercises both directions of the business profile: the read through GET /api/userdetails and the
 * multipart write through POST /api/updateUser. Either call ends in a BusinessProfile or in a
 * failure text, and the table-driven tests feed canned answers to pin which text wins. Other tests
 * let the local server answer and then inspect the request it logged. Every test builds its own
 * TestEnv, and the sign-in must come before any call that is expected to reach the server.
 */
#include "dev_server.h"
#include "repo/settings/business_profile_edit_repository.h"
#include "repo/settings/business_profile_repository.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QFile>
#include <QtTest>

namespace tst_business_profile_repositories {

using namespace ServerAnswers;

namespace {
// The arguments go in the order category, e-mail, name, photo, phone; the texts share one type, so
// a swap would still compile. Outer spaces and mixed case are part of the input, which lets the
// tests see the clean-up. The repository is a temporary that is gone before the caller awaits the
// returned task, so the task must not depend on it.
QCoro::Task<BusinessProfile> update(std::optional<QString> photo = std::nullopt) {
    return BusinessProfileEditRepository().updateBusinessProfile(
        QStringLiteral(" Pharmacy "), QStringLiteral("  Owner@Shop.NG "),
        QStringLiteral("  Adaeze Stores "), photo, QStringLiteral(" 0803 111 2222 "));
}
}  // namespace

// The read and the write of the business profile against the local server.
class TestBusinessProfileRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheSignedInBusiness() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const BusinessProfile p = awaitTask(BusinessProfileRepository().fetchBusinessProfile());
        QCOMPARE(p.businessName, QStringLiteral("Adaeze Provisions"));
        QCOMPARE(p.businessCategory, QStringLiteral("Retail"));
        QCOMPARE(p.businessEmail, QStringLiteral("hello@adaeze.test"));
        QCOMPARE(p.location, QStringLiteral("12 Allen Avenue, Ikeja, Lagos"));
        // Only its presence is checked; the date itself is not pinned.
        QVERIFY(!p.dateJoined.isEmpty());
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("GET"));
        QCOMPARE(sent.path, QStringLiteral("/api/userdetails"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
        QCOMPARE(sent.headers.value("accept"), QStringLiteral("application/json"));
    }

    // Wherever the answer keeps the user record, the profile is the same.
    void userRecordShapes_data() {
        QTest::addColumn<QByteArray>("body");
        // The same record is wrapped differently in each row. In the rows below + binds tighter
        // than <<, so a body is joined completely before it enters the table.
        const QByteArray user = R"({"businessName": "Kiosk", "phone": "0801"})";
        QTest::newRow("data.user") << QByteArray(R"({"data": {"user": )" + user + "}}");
        QTest::newRow("data") << QByteArray(R"({"data": )" + user + "}");
        QTest::newRow("user") << QByteArray(R"({"status": "success", "user": )" + user + "}");
        QTest::newRow("the body") << user;
    }
    void userRecordShapes() {
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/userdetails", raw(200, body));
        const BusinessProfile p = awaitTask(BusinessProfileRepository().fetchBusinessProfile());
        QCOMPARE(p.businessName, QStringLiteral("Kiosk"));
        // The answer's key is "phone", while the update form sends the same value as
        // "phoneNumber".
        QCOMPARE(p.phoneNumber, QStringLiteral("0801"));
    }

    void readFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A 200 without a user record is a failure, not a blank profile.
        QTest::newRow("empty object") << 200 << QByteArray("{}") << "Unexpected response format";
        QTest::newRow("a list") << 200 << QByteArray(R"([{"businessName": "A"}])")
                                << "Unexpected response format";
        QTest::newRow("empty data")
            << 200 << QByteArray(R"({"data": {}})") << "Unexpected response format";
        QTest::newRow("not JSON") << 200 << QByteArray("OK") << "Unexpected response format";
        // The read accepts 200 but not 201, so the body's message becomes the failure text. The
        // update treats 201 as success.
        QTest::newRow("201 is refused")
            << 201 << QByteArray(R"({"message": "Created"})") << "Created";
        QTest::newRow("message, any status")
            << 500 << QByteArray(R"({"message": "Database down"})") << "Database down";
        // The null under "email" is passed over, then the first entry of the "phone" list is used
        // and "x" is left out.
        QTest::newRow("errors: null first, list second")
            << 422
            << QByteArray(R"({"errors": {"email": null, "phone": ["Phone is invalid", "x"]}})")
            << "Phone is invalid";
        // Unlike null, an empty list is not passed over: its JSON form becomes the message.
        QTest::newRow("errors: an empty list speaks as itself")
            << 422 << QByteArray(R"({"errors": {"email": []}})") << "[]";
        QTest::newRow("errors all null")
            << 422 << QByteArray(R"({"errors": {"email": null}})") << "Something went wrong";
        // The database's wording sits under "exception" here and is replaced by a sentence the
        // user can act on.
        QTest::newRow("duplicate entry")
            << 500
            << QByteArray(
                   R"({"exception": "SQLSTATE[23000]: Integrity constraint violation: 1062 Duplicate entry 'a'"})")
            << "Duplicate value detected. Please use a different value.";
        // The page's markup does not reach the user; the fixed sentence stands in for it.
        QTest::newRow("HTML error page")
            << 502 << QByteArray("<html><body>Bad gateway</body></html>") << "Something went wrong";
        QTest::newRow("401") << 401 << QByteArray(R"({"message": "Unauthenticated."})")
                             << "Unauthenticated.";
    }
    void readFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/userdetails", raw(status, body));
        QCOMPARE(failureOf(BusinessProfileRepository().fetchBusinessProfile()), message);
    }

    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        QCOMPARE(failureOf(BusinessProfileRepository().fetchBusinessProfile()),
                 QStringLiteral("User not authenticated"));
        QCOMPARE(failureOf(update()), QStringLiteral("User not authenticated"));
        // Checked after both calls, so neither the read nor the write may contact the server
        // without a token.
        QVERIFY(env.server()->requests().isEmpty());
    }

    // The four fields, trimmed (the e-mail also lower-cased), and the photo when one is given.
    void updateSendsTheFieldsAndThePhoto_data() {
        QTest::addColumn<bool>("withPhoto");
        QTest::newRow("no photo: four fields only") << false;
        QTest::newRow("photo: after the fields") << true;
    }
    void updateSendsTheFieldsAndThePhoto() {
        QFETCH(bool, withPhoto);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The file is created in both rows and only the argument differs. The space in its name
        // has to survive into the logged filename.
        const QString photo = env.dir() + QStringLiteral("/shop front.png");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first byte is not valid text on its own, so the later comparison shows that the
        // content travels as raw bytes.
        file.write("\x89PNG-bytes");
        // Closing flushes the buffered bytes to disk before the repository reads the file.
        file.close();
        // The explicit optional gives both branches a common type; a plain QString and
        // std::nullopt have none.
        const BusinessProfile p =
            awaitTask(update(withPhoto ? std::optional<QString>(photo) : std::nullopt));
        QCOMPARE(p.businessName, QStringLiteral("Adaeze Stores"));
        QCOMPARE(p.businessEmail, QStringLiteral("owner@shop.ng"));
        QCOMPARE(p.businessCategory, QStringLiteral("Pharmacy"));
        QCOMPARE(p.phoneNumber, QStringLiteral("0803 111 2222"));
        QCOMPARE(p.profileImageUrl.has_value(), withPhoto);

        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.path, QStringLiteral("/api/updateUser"));
        // Only the prefix is compared, because the boundary text that follows it is not fixed
        // here.
        QVERIFY(sent.headers.value("content-type").startsWith("multipart/form-data; boundary="));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
        const QMap<QString, QString> expected{{"businessName", "Adaeze Stores"},
                                              {"businessEmail", "owner@shop.ng"},
                                              {"businessCategory", "Pharmacy"},
                                              {"phoneNumber", "0803 111 2222"}};
        // The whole map is compared, so an extra field fails the test just as a missing one does.
        QCOMPARE(sent.formFields, expected);
        QCOMPARE(sent.files.size(), withPhoto ? 1 : 0);
        if (withPhoto) {
            QCOMPARE(sent.files.first().field, QStringLiteral("profile_pic"));
            QCOMPARE(sent.files.first().filename, QStringLiteral("shop front.png"));
            // The part is sent with the generic type even though the name ends in .png.
            QCOMPARE(sent.files.first().contentType, QStringLiteral("application/octet-stream"));
            QCOMPARE(sent.files.first().content, QByteArray("\x89PNG-bytes"));
        }
    }

    // The user is signed in, so the failure comes from the missing file and not from the token.
    // The photo is read before anything is sent, which leaves the profile on the server untouched.
    void aPhotoThatWentAwaySendsNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(failureOf(update(env.dir() + QStringLiteral("/gone.png"))),
                 BusinessProfileEditRepository::kPhotoUnreadable);
        QVERIFY(env.server()->requests().isEmpty());
    }

    void updateAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");  // the failure, or kNoFailure
        QTest::newRow("201 is success")
            << 201 << QByteArray(R"({"user": {"businessName": "X"}})") << kNoFailure;
        // With no "user" or "data" wrapper the body itself is taken as the record, and it passes
        // even without a business name.
        QTest::newRow("success, record is the body")
            << 200 << QByteArray(R"({"status": "success", "id": 4})") << kNoFailure;
        // An accepted status is not enough: the answer must also hold a record to build the
        // profile from.
        QTest::newRow("success, empty object")
            << 200 << QByteArray("{}") << "Unexpected response format";
        QTest::newRow("success, a list")
            << 200 << QByteArray("[1]") << "Unexpected response format";
        QTest::newRow("success, not JSON")
            << 200 << QByteArray("done") << "Unexpected response format";
        // "errors" is consulted only when there is no message, so "Taken" is not shown.
        QTest::newRow("message beats errors")
            << 422
            << QByteArray(R"({"message": "Invalid data", "errors": {"businessEmail": ["Taken"]}})")
            << "Invalid data";
        // The phone error comes first in the body, yet the e-mail's text is chosen: the body's
        // order does not decide.
        QTest::newRow("businessEmail speaks first")
            << 422
            << QByteArray(
                   R"({"errors": {"phoneNumber": ["Bad phone"], "businessEmail": ["Bad email"]}})")
            << "Bad email";
        QTest::newRow("null first, list after")
            << 422
            << QByteArray(R"({"errors": {"phoneNumber": null, "businessName": ["Name taken"]}})")
            << "Name taken";
        // The duplicate check goes ahead of the rule that a message is shown as sent, so the SQL
        // text is replaced here too.
        QTest::newRow("duplicate entry in the message")
            << 500
            << QByteArray(
                   R"({"message": "SQLSTATE[23000]: Integrity constraint violation: Duplicate entry 'x'"})")
            << "Duplicate value detected. Please use a different value.";
        QTest::newRow("HTML page") << 500 << QByteArray("<!DOCTYPE html><html>Server Error</html>")
                                   << "Something went wrong";
    }
    void updateAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("POST", "/api/updateUser", raw(status, body));
        // A successful update yields kNoFailure, so success and failure rows share this
        // comparison.
        QCOMPARE(failureOf(update()), outcome);
    }
};

}  // namespace tst_business_profile_repositories

// The .moc include has to stay below the class: a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same file, after the definition.
OVRA_TEST_MAIN(tst_business_profile_repositories::TestBusinessProfileRepositories)
#include "tst_business_profile_repositories.moc"

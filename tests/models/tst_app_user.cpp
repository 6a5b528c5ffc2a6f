/*
 * Checks how AppUser reads a user from JSON that may name the same field in several ways, how it
 * turns an image path into an address, and how copyWith makes a changed copy. The table-driven
 * slots take their rows from the _data slot of the same name, while fields() and
 * copyWithKeepsEverythingElse() each work on one object. Rows depend on the order in which keys
 * are tried, so many of them hold two or three competing keys. safeImage() also writes the base
 * URL held by ApiConfig, which outlives the row.
 */
#include "models/app_user.h"
#include "platform/api_config.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_app_user {

namespace {
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }
}  // namespace

class TestAppUser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A usable isActive flag decides before the status text is looked at. The outcome is one of
    // three words, with Inactive for whatever is not recognized.
    void status_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("status");
        // The number 0 is a usable flag and means Suspended, not Inactive, even though the status
        // text says active.
        QTest::newRow("flag 0 wins") << obj(R"({"isActive":0,"status":"active"})") << "Suspended";
        QTest::newRow("flag true") << obj(R"({"isActive":true,"status":"suspended"})") << "Active";
        // Only the type differs from the first row: "0" as text is no flag, so the status text
        // decides and the result is Active.
        QTest::newRow("flag as text ignored") << obj(R"({"isActive":"0","status":"active"})") << "Active";
        QTest::newRow("spaces and case") << obj(R"({"status":"  Active "})") << "Active";
        QTest::newRow("numeric one") << obj(R"({"status":1})") << "Active";
        QTest::newRow("user_status") << obj(R"({"user_status":"SUSPENDED"})") << "Suspended";
        // An unknown word such as "pending" must not pass through as it stands, nor count as
        // active.
        QTest::newRow("unlisted") << obj(R"({"status":"pending"})") << "Inactive";
        QTest::newRow("none") << QJsonObject() << "Inactive";
    }
    void status() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, status);
        QCOMPARE(AppUser::fromJson(json).status, status);
    }

    // One object mixes the rules that differ between fields: an empty fullName is taken, but an
    // empty avatar is passed over in favour of photo. A change that unifies the key lookup would
    // break one of the two.
    void fields() {
        const AppUser u = AppUser::fromJson(obj(R"({
            "user_id": 77, "fullName": "", "full_name": "Skipped", "phone": "0801",
            "role": {"name": " Admin "}, "avatar": "", "photo": "me.png",
            "created_at": "2026-03-04 10:20:30", "updated_at": "not a date",
            "last_active": "   ", "lastActive": "yesterday", "email": "e@x.y"})"));
        QCOMPARE(u.id, QStringLiteral("77"));
        QCOMPARE(u.fullName, QString());  // a present but empty "fullName" is taken
        QCOMPARE(u.phoneNumber, QStringLiteral("0801"));
        QCOMPARE(u.role, QStringLiteral(" Admin "));  // not trimmed
        QCOMPARE(u.image, std::optional<QString>(QStringLiteral("me.png")));
        QCOMPARE(u.joindate->date(), QDate(2026, 3, 4));
        // The label puts the month first, so 4 March 2026 reads 03/04/2026.
        QCOMPARE(u.dateAddedLabel(), QStringLiteral("03/04/2026"));
        // A date that cannot be parsed leaves the field without a value instead of failing the
        // whole user.
        QVERIFY(!u.updatedAt);
        QVERIFY(!u.lastActive);  // the first present key is blank
        QCOMPARE(u.email, QStringLiteral("e@x.y"));
        // The role is the one text here with a fallback word; the missing id, for one, stays
        // empty.
        QCOMPARE(AppUser::fromJson({}).role, QStringLiteral("Staff"));
    }

    // Each field read from each of the keys the service uses for it, in the order they are tried.
    void keyForms_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id") << obj(R"({"id":5,"user_id":6})") << "id" << "5";
        QTest::newRow("id as text") << obj(R"({"id":"u-9"})") << "id" << "u-9";
        QTest::newRow("user_id") << obj(R"({"user_id":6})") << "id" << "6";
        QTest::newRow("no id") << QJsonObject() << "id" << "";
        QTest::newRow("fullName first") << obj(R"({"fullName":"A","full_name":"B","name":"C"})") << "fullName" << "A";
        QTest::newRow("full_name") << obj(R"({"full_name":"B","name":"C"})") << "fullName" << "B";
        QTest::newRow("name") << obj(R"({"name":"C"})") << "fullName" << "C";
        QTest::newRow("phoneNumber first") << obj(R"({"phoneNumber":"1","phone":"2","phone_number":"3"})") << "phone" << "1";
        QTest::newRow("phone") << obj(R"({"phone":"2","phone_number":"3"})") << "phone" << "2";
        QTest::newRow("phone_number") << obj(R"({"phone_number":"3"})") << "phone" << "3";
        // A separate role_name outranks role, whether role would be a text or an object.
        QTest::newRow("role_name before role") << obj(R"({"role_name":"Manager","role":"Staff"})") << "role" << "Manager";
        QTest::newRow("role as object") << obj(R"({"role":{"id":2,"name":"Cashier"}})") << "role" << "Cashier";
        QTest::newRow("role as text") << obj(R"({"role":"Accountant"})") << "role" << "Accountant";
        // The object's id is not used as a role: without a name the result is Staff, the same as
        // for a null role.
        QTest::newRow("role object without name") << obj(R"({"role":{"id":2}})") << "role" << "Staff";
        QTest::newRow("no role") << obj(R"({"role":null})") << "role" << "Staff";
        QTest::newRow("profileImageUrl first") << obj(R"({"profileImageUrl":"a.png","profile_pic":"b.png"})") << "image" << "a.png";
        // An empty image address counts as absent, so profile_pic is reached. Were it taken, the
        // user would lose a picture that was sent.
        QTest::newRow("empty image key passed over") << obj(R"({"profileImageUrl":"","profile_pic":"b.png"})") << "image" << "b.png";
        QTest::newRow("avatar") << obj(R"({"avatar":"c.png","photo":"e.png"})") << "image" << "c.png";
        QTest::newRow("avatar_url") << obj(R"({"avatar_url":"d.png"})") << "image" << "d.png";
        QTest::newRow("photo") << obj(R"({"photo":"e.png"})") << "image" << "e.png";
        QTest::newRow("no image") << obj(R"({"photo":""})") << "image" << "<none>";
        QTest::newRow("last_active first") << obj(R"({"last_active":"x","lastActive":"y"})") << "lastActive" << "x";
        QTest::newRow("lastActive") << obj(R"({"lastActive":"y","last_login":"z"})") << "lastActive" << "y";
        QTest::newRow("last_login") << obj(R"({"last_login":"z"})") << "lastActive" << "z";
        QTest::newRow("no last active") << QJsonObject() << "lastActive" << "<none>";
    }
    // The field column picks the member to compare. A new field name in the table needs its own
    // branch here, because got otherwise stays empty.
    void keyForms() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const AppUser u = AppUser::fromJson(json);
        // Stands for an optional without a value, so that a missing text and an empty one do not
        // compare equal.
        const QString none = QStringLiteral("<none>");
        QString got;
        if (field == QLatin1String("id")) got = u.id;
        else if (field == QLatin1String("fullName")) got = u.fullName;
        else if (field == QLatin1String("phone")) got = u.phoneNumber;
        else if (field == QLatin1String("role")) got = u.role;
        else if (field == QLatin1String("image")) got = u.image.value_or(none);
        else if (field == QLatin1String("lastActive")) got = u.lastActive.value_or(none);
        QCOMPARE(got, expected);
    }

    void safeImage_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("expected");
        // An image of spaces only leads to the bundled default picture, not to an address ending
        // in spaces.
        QTest::newRow("blank") << "http://h:1" << "  " << "assets/default.png";
        QTest::newRow("http") << "http://h:1" << "https://cdn.x/p.png" << "https://cdn.x/p.png";
        QTest::newRow("relative, host base") << "http://h:1" << "a/b.png" << "http://h:1/uploads/a/b.png";
        // The /api part is dropped first, since uploads sit beside it on the host and not below
        // it.
        QTest::newRow("relative, base with /api") << "https://h/api" << "a.png" << "https://h/uploads/a.png";
    }
    void safeImage() {
        QFETCH(QString, base);
        QFETCH(QString, image);
        QFETCH(QString, expected);
        // The base must be set before uploadsBase() is read below. Each row sets its own, so the
        // rows do not depend on their order.
        ApiConfig::setBaseUrl(base);
        AppUser u;
        u.image = image;
        QCOMPARE(u.safeImage(ApiConfig::uploadsBase()), expected);
    }

    void copyWithKeepsEverythingElse() {
        const AppUser u = AppUser::fromJson(obj(R"({"id":3,"full_name":"A","email":"a@b","status":"active","photo":"p.png"})"));
        // Only members that are set in Changes replace a value; the ones left unset keep what the
        // user had.
        AppUser::Changes c;
        c.status = QStringLiteral("Suspended");
        const AppUser v = u.copyWith(c);
        QCOMPARE(v.status, QStringLiteral("Suspended"));
        // Undoing the one change and comparing whole users catches a field that copyWith forgets,
        // without naming each field here.
        AppUser back = v;
        back.status = u.status;
        QCOMPARE(back, u);
        QCOMPARE(v.id, u.id);
    }
};

}  // namespace tst_app_user

OVRA_TEST_GUILESS_MAIN(tst_app_user::TestAppUser)
#include "tst_app_user.moc"

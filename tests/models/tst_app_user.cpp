#include "models/app_user.h"
#include "platform/api_config.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }
}  // namespace

class TestAppUser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void status_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("status");
        QTest::newRow("flag 0 wins") << obj(R"({"isActive":0,"status":"active"})") << "Suspended";
        QTest::newRow("flag true") << obj(R"({"isActive":true,"status":"suspended"})") << "Active";
        QTest::newRow("flag as text ignored") << obj(R"({"isActive":"0","status":"active"})") << "Active";
        QTest::newRow("spaces and case") << obj(R"({"status":"  Active "})") << "Active";
        QTest::newRow("numeric one") << obj(R"({"status":1})") << "Active";
        QTest::newRow("user_status") << obj(R"({"user_status":"SUSPENDED"})") << "Suspended";
        QTest::newRow("unlisted") << obj(R"({"status":"pending"})") << "Inactive";
        QTest::newRow("none") << QJsonObject() << "Inactive";
    }
    void status() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, status);
        QCOMPARE(AppUser::fromJson(json).status, status);
    }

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
        QCOMPARE(u.dateAddedLabel(), QStringLiteral("03/04/2026"));
        QVERIFY(!u.updatedAt);
        QVERIFY(!u.lastActive);  // the first present key is blank
        QCOMPARE(u.email, QStringLiteral("e@x.y"));
        QCOMPARE(AppUser::fromJson({}).role, QStringLiteral("Staff"));
    }

    void safeImage_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << "http://h:1" << "  " << "assets/default.png";
        QTest::newRow("http") << "http://h:1" << "https://cdn.x/p.png" << "https://cdn.x/p.png";
        QTest::newRow("relative, host base") << "http://h:1" << "a/b.png" << "http://h:1/uploads/a/b.png";
        QTest::newRow("relative, base with /api") << "https://h/api" << "a.png" << "https://h/uploads/a.png";
    }
    void safeImage() {
        QFETCH(QString, base);
        QFETCH(QString, image);
        QFETCH(QString, expected);
        ApiConfig::setBaseUrl(base);
        AppUser u;
        u.image = image;
        QCOMPARE(u.safeImage(), expected);
    }

    void copyWithKeepsEverythingElse() {
        const AppUser u = AppUser::fromJson(obj(R"({"id":3,"full_name":"A","email":"a@b","status":"active","photo":"p.png"})"));
        AppUser::Changes c;
        c.status = QStringLiteral("Suspended");
        const AppUser v = u.copyWith(c);
        QCOMPARE(v.status, QStringLiteral("Suspended"));
        AppUser back = v;
        back.status = u.status;
        QCOMPARE(back, u);
        QCOMPARE(v.id, u.id);
    }
};

QTEST_GUILESS_MAIN(TestAppUser)
#include "tst_app_user.moc"

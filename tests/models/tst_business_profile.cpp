/*
 * Checks how BusinessProfile picks its fields out of JSON with alternative keys, how the joining
 * date is shown, and what the starting profile holds. Key choice and dates are table-driven: a
 * _data slot supplies rows to the slot of the same name. Unlike a null, an empty text ends the
 * search for a key, and the rows keep these two cases apart.
 */
#include "models/business_profile.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_business_profile {

namespace {
QJsonObject obj(const char* json) {
    return QJsonDocument::fromJson(json).object();
}
}  // namespace

class TestBusinessProfile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each field takes the first of its keys that is present and not null; an empty text counts.
    void keysInOrderOfPreference_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("photo");  // "<none>" when absent
        QTest::newRow("camel case keys")
            << QByteArray(
                   R"({"businessName": "A", "businessEmail": "a@b.c", "phoneNumber": "1", "profileImageUrl": "p.png"})")
            << "A"
            << "a@b.c"
            << "1"
            << "p.png";
        // An empty name that was sent is a real value; "Later" would appear only if empty were
        // treated like null.
        QTest::newRow("empty text wins over a later key")
            << QByteArray(R"({"businessName": "", "business_name": "Later"})") << ""
            << ""
            << ""
            << "<none>";
        QTest::newRow("null passes to the next key")
            << QByteArray(
                   R"({"businessName": null, "business_name": "Later", "business_email": null, "email": "u@x.y"})")
            << "Later"
            << "u@x.y"
            << ""
            << "<none>";
        // The phone number is larger than a 32-bit integer can hold and must come out as plain
        // digits, with no exponent or rounding.
        QTest::newRow("numbers in their text form")
            << QByteArray(R"({"business_name": 42, "phone": 8031234567})") << "42"
            << ""
            << "8031234567"
            << "<none>";
        QTest::newRow("photo kept untrimmed, avatar_url last")
            << QByteArray(R"({"profile_pic": null, "avatar_url": " a.png "})") << ""
            << ""
            << ""
            << " a.png ";
    }
    void keysInOrderOfPreference() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, photo);
        const BusinessProfile p = BusinessProfile::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(p.businessName, name);
        QCOMPARE(p.businessEmail, email);
        QCOMPARE(p.phoneNumber, phone);
        QCOMPARE(p.profileImageUrl.value_or(QStringLiteral("<none>")), photo);
    }

    // Dates are shown day first, so 2024-03-05 becomes 05/03/2024.
    void dateJoined_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTC date-time") << "2024-03-05T10:20:30.000000Z"
                                       << "05/03/2024";
        QTest::newRow("plain date") << "2024-03-05"
                                    << "05/03/2024";
        QTest::newRow("space for T") << "2024-03-05 10:20:30"
                                     << "05/03/2024";
        // Half past midnight at +01:00 is 23:30 UTC on the day before, hence 4 March. Taking the
        // date straight from the text would give the 5th.
        QTest::newRow("offset: dated in UTC") << "2024-03-05T00:30:00+01:00"
                                              << "04/03/2024";
        // Text that is no date is still shown, only trimmed, so what the server sent is not lost.
        QTest::newRow("not a date: trimmed") << "  last spring "
                                             << "last spring";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void dateJoined() {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(BusinessProfile::_formatIsoDate(raw), shown);
        // The same text goes through created_at as well, which ties the formatter to the field
        // that uses it.
        QCOMPARE(BusinessProfile::fromJson(QJsonObject{{"created_at", raw}}).dateJoined, shown);
    }

    void initialProfile() {
        const BusinessProfile p = BusinessProfile::initial();
        QCOMPARE(p.businessName, QStringLiteral("Business"));
        QCOMPARE(p.businessCategory, QStringLiteral("Retail"));
        QVERIFY(p.businessEmail.isEmpty() && !p.profileImageUrl);
        // An empty object must equal a default-constructed profile, so the words Business and
        // Retail belong to initial() alone and must not become fallbacks in fromJson.
        QCOMPARE(BusinessProfile::fromJson(obj("{}")), BusinessProfile());
    }
};

}  // namespace tst_business_profile

OVRA_TEST_MAIN(tst_business_profile::TestBusinessProfile)
#include "tst_business_profile.moc"

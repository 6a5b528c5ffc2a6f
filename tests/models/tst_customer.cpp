/*
 * Checks how Customer::fromApi reads a customer object: lenient with amounts and texts, strict
 * with whole numbers. Amounts that cannot be read fall back quietly, while a wrongly typed id or
 * order count raises an AppError. Rows are JSON texts, parsed by object() in the test slot, and
 * the optional columns tell a value that was not sent from one that is zero or empty.
 */
#include "models/customer.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

#include <optional>

namespace tst_customer {

using namespace Qt::Literals::StringLiterals;

namespace {
// A customer object from JSON text, so that numbers, texts and nulls are written as the server
// writes them.
QJsonObject object(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }
}  // namespace

class TestCustomer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two amounts fall back differently: an unreadable total_spent becomes 0, while an
    // unreadable outstanding has no value, so an unknown debt is not taken for a settled one.
    void amounts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("totalSpent");
        QTest::addColumn<std::optional<double>>("outstanding");
        QTest::newRow("numbers") << QByteArray(R"({"total_spent":250.5,"outstanding":0})") << 250.5
                                 << std::optional<double>(0.0);
        // Numbers sent as text are accepted, and the spaces around " 1500 " do not matter.
        QTest::newRow("texts") << QByteArray(R"({"total_spent":"12.5","outstanding":" 1500 "})")
                               << 12.5 << std::optional<double>(1500.0);
        // A comma makes the whole text unreadable: "1,000" gives no value, not 1 and not 1000.
        QTest::newRow("grouped text is not a number")
            << QByteArray(R"({"total_spent":"1,200.50","outstanding":"1,000"})") << 0.0
            << std::optional<double>();
        QTest::newRow("nulls") << QByteArray(R"({"total_spent":null,"outstanding":null})") << 0.0
                               << std::optional<double>();
        QTest::newRow("missing") << QByteArray("{}") << 0.0 << std::optional<double>();
        // A flag is not converted either, so true does not count as an amount of 1.
        QTest::newRow("words and flags")
            << QByteArray(R"({"total_spent":true,"outstanding":"n/a"})") << 0.0
            << std::optional<double>();
    }
    void amounts() {
        QFETCH(QByteArray, json);
        QFETCH(double, totalSpent);
        QFETCH(std::optional<double>, outstanding);
        const Customer c = Customer::fromApi(object(json));
        QCOMPARE(c.totalSpent, totalSpent);
        QCOMPARE(c.outstanding, outstanding);
    }

    void status_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("active");
        QTest::newRow("Active") << QByteArray(R"({"status":"Active"})") << true;
        QTest::newRow("ACTIVE") << QByteArray(R"({"status":"ACTIVE"})") << true;
        // Case is ignored but spaces are not trimmed, so " active" is not active. AppUser does
        // trim its status, so the two readers cannot share one comparison unchanged.
        QTest::newRow("leading space") << QByteArray(R"({"status":" active"})") << false;
        QTest::newRow("suspended") << QByteArray(R"({"status":"suspended"})") << false;
        QTest::newRow("inactive") << QByteArray(R"({"status":"inactive"})") << false;
        QTest::newRow("empty") << QByteArray(R"({"status":""})") << false;
        QTest::newRow("null") << QByteArray(R"({"status":null})") << false;
        QTest::newRow("missing") << QByteArray("{}") << false;
    }
    void status() {
        QFETCH(QByteArray, json);
        QFETCH(bool, active);
        QCOMPARE(Customer::fromApi(object(json)).isActive, active);
    }

    void textsAndPicture_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastPurchase");
        QTest::addColumn<std::optional<QString>>("avatar");
        QTest::newRow("as sent")
            << QByteArray(R"({"name":"Ada","last_purchase":"2024-05-01","avatar_url":"/a.png"})")
            << "Ada"
            << "2024-05-01" << std::optional<QString>(u"/a.png"_s);
        // A missing purchase date reads as "-", whereas a missing name stays empty.
        QTest::newRow("nothing sent") << QByteArray("{}") << ""
                                      << "-" << std::optional<QString>();
        // A null avatar_url lets avatarUrl supply the picture.
        QTest::newRow("nulls; the second picture key")
            << QByteArray(
                   R"({"name":null,"last_purchase":null,"avatar_url":null,"avatarUrl":"b.png"})")
            << ""
            << "-" << std::optional<QString>(u"b.png"_s);
        // An empty avatar_url still counts as sent and hides b.png. The expected optional holds an
        // empty text, which is not equal to one without a value.
        QTest::newRow("empty picture address stays empty text")
            << QByteArray(R"({"avatar_url":"","avatarUrl":"b.png"})") << ""
            << "-" << std::optional<QString>(u""_s);
        // 20240501 must keep its eight digits as text, and it is not read as a date.
        QTest::newRow("numbers by their text form")
            << QByteArray(R"({"name":42,"last_purchase":20240501})") << "42"
            << "20240501" << std::optional<QString>();
    }
    void textsAndPicture() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, lastPurchase);
        QFETCH(std::optional<QString>, avatar);
        const Customer c = Customer::fromApi(object(json));
        QCOMPARE(c.name, name);
        QCOMPARE(c.lastPurchase, lastPurchase);
        QCOMPARE(c.avatarUrl, avatar);
    }

    // "id" and "total_orders" must be whole numbers when they are given at all.
    void wholeNumbers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("numbers") << QByteArray(R"({"id":42,"total_orders":3})") << false;
        // Absent and null both read as 0 and do not raise an error; only a value of the wrong kind
        // does.
        QTest::newRow("missing read as 0") << QByteArray("{}") << false;
        QTest::newRow("null read as 0")
            << QByteArray(R"({"id":null,"total_orders":null})") << false;
        // Text is refused here even when it holds a whole number, in contrast to the amounts,
        // where "12.5" is read.
        QTest::newRow("id as text") << QByteArray(R"({"id":"42"})") << true;
        // 4.5 must be refused and not cut to 4, which could be the id of another customer.
        QTest::newRow("id with a fraction") << QByteArray(R"({"id":4.5})") << true;
        QTest::newRow("orders as text") << QByteArray(R"({"id":1,"total_orders":"3"})") << true;
        QTest::newRow("orders as a flag") << QByteArray(R"({"total_orders":true})") << true;
    }
    void wholeNumbers() {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        // fromApi reports bad input by throwing, so both outcomes are checked: returning normally
        // fails a row marked as failing, and an AppError fails a row marked as good.
        try {
            const Customer c = Customer::fromApi(object(json));
            QVERIFY(!fails);
            // toInteger() gives 0 for a missing or null id, the same fallback that fromApi must
            // use, so one comparison covers the good rows.
            QCOMPARE(c.id, object(json).value(u"id"_s).toInteger());
        } catch (const AppError& e) {
            // The error's own message is printed when a row that should pass throws, which shows
            // what fromApi objected to.
            QVERIFY2(fails, qPrintable(e.message()));
        }
    }
};

}  // namespace tst_customer

OVRA_TEST_APPLESS_MAIN(tst_customer::TestCustomer)
#include "tst_customer.moc"

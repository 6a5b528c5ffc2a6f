/*
 * Compares the JSON that OrderedJson writes with what Qt writes. Single members are run through
 * both writers and have to agree byte for byte, with Qt's output as the reference instead of
 * hand-written text. A second test covers what Qt's objects do not offer: members in the order of
 * insertion, also inside nested lists.
 */
#include "support/test_main.h"
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <limits>

namespace tst_ordered_json {

// Ordered objects write their members as Qt's own JSON writer does, byte for byte, whatever
// the value; only the order of the keys differs.
class TestOrderedJson : public QObject {
    Q_OBJECT

private slots:
    void valuesAreWrittenAsQtWritesThem_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // From here on a double can no longer hold each whole number, so the rows below stand just
        // under, on and past this limit.
        const double big = 9007199254740992.0;  // 2^53
        QTest::newRow("plain text") << "name" << QJsonValue(QStringLiteral("Vitamin C 500mg / 30"));
        QTest::newRow("empty text") << "name" << QJsonValue(QString());
        QTest::newRow("quote and backslash") << "a\"b" << QJsonValue(QStringLiteral("C:\\\"x\""));
        QTest::newRow("control characters") << "k" << QJsonValue(QStringLiteral("a\nb\tc\x01\x1f"));
        QTest::newRow("delete character") << "k" << QJsonValue(QStringLiteral("a\x7f"));
        QTest::newRow("accents and emoji") << "clé" << QJsonValue(QStringLiteral("Crème ☕ 😀"));
        // Half of a surrogate pair has no valid UTF-8 form, so what matters is that both writers
        // replace it alike.
        QTest::newRow("lone surrogate") << "k" << QJsonValue(QString(QChar(0xd800)));
        QTest::newRow("ampersand and angle brackets") << "k" << QJsonValue(QStringLiteral("A & B <i>"));
        QTest::newRow("zero") << "n" << QJsonValue(0.0);
        QTest::newRow("negative zero") << "n" << QJsonValue(-0.0);
        QTest::newRow("whole") << "n" << QJsonValue(250.0);
        QTest::newRow("negative whole") << "n" << QJsonValue(-42.0);
        QTest::newRow("fraction") << "n" << QJsonValue(250.5);
        QTest::newRow("tiny") << "n" << QJsonValue(1e-7);
        QTest::newRow("below 2^53") << "n" << QJsonValue(big - 1);
        QTest::newRow("2^53") << "n" << QJsonValue(big);
        QTest::newRow("huge") << "n" << QJsonValue(1e300);
        // This is 2^53 + 1, which a double would round to 2^53; it has to stay an integer all the
        // way to the text.
        QTest::newRow("64-bit integer") << "n" << QJsonValue(qint64(9007199254740993));
        QTest::newRow("most negative integer") << "n" << QJsonValue(std::numeric_limits<qint64>::min());
        QTest::newRow("integer") << "n" << QJsonValue(7);
        QTest::newRow("true") << "b" << QJsonValue(true);
        QTest::newRow("false") << "b" << QJsonValue(false);
        QTest::newRow("null") << "x" << QJsonValue(QJsonValue::Null);
        QTest::newRow("array") << "xs" << QJsonValue(QJsonArray{1, QStringLiteral("é"), QJsonValue()});
        // The value is a plain QJsonObject, which sorts its keys, so "a" comes before "z" in both
        // outputs.
        QTest::newRow("object") << "o" << QJsonValue(QJsonObject{{QStringLiteral("z"), 1}, {QStringLiteral("a"), 2}});
    }
    void valuesAreWrittenAsQtWritesThem() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        // With a single member the order of keys cannot differ, so the whole text can be compared.
        const QByteArray expected = QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Compact);
        QCOMPARE(OrderedJson::Object({{key, value}}).toJson(), expected);
    }

    void keysKeepTheirOrderAndNest() {
        // "quantity" before "id" is the reverse of the sorted order, so a writer that sorts would
        // fail here.
        OrderedJson::Object line{{QStringLiteral("quantity"), 2}, {QStringLiteral("id"), 7}};
        OrderedJson::Object body{{QStringLiteral("name"), QStringLiteral("Ada")}};
        body.insert(QStringLiteral("lines"), QList<OrderedJson::Object>{line, line});
        body.insert(QStringLiteral("company_id"), 3);
        body.insert(QStringLiteral("name"), QStringLiteral("Ade"));  // replaced in place
        QCOMPARE(body.toJson(),
                 QByteArray(R"({"name":"Ade","lines":[{"quantity":2,"id":7},{"quantity":2,"id":7}],"company_id":3})"));
    }
};

}  // namespace tst_ordered_json

OVRA_TEST_MAIN(tst_ordered_json::TestOrderedJson)
#include "tst_ordered_json.moc"

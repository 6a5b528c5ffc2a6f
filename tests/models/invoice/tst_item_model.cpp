/*
 * Checks that ItemModel turns a server's invoice line into typed fields, refuses malformed lines
 * and writes a line back as ordered JSON. The tests start from line(), which builds one good
 * object and can swap or drop a single key. That object goes through ItemModel::fromJson with
 * kBase, and the result is compared field by field or carried on into toJson and copyWith. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name without the suffix
 * once per row.
 */
#include "models/invoice/item_model.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_item_model {

using namespace Qt::Literals::StringLiterals;

namespace {
// What the lines' product pictures are resolved against.
const QString kBase = u"http://shop.test:8080"_s;

// A line as the server writes it, with one key replaced (or removed, for an undefined value).
QJsonObject line(const QString& key = {}, const QJsonValue& value = QJsonValue(QJsonValue::Undefined)) {
    // This line must satisfy the strict reader as it stands, because the refusal tests change one
    // key and expect that key to be blamed. A second fault in here would hide the one under test.
    QJsonObject o{{u"id"_s, 31},
                  {u"company_id"_s, 1},
                  {u"invoice_id"_s, 12},
                  {u"product_id"_s, 5},
                  {u"quantity"_s, 3},
                  {u"unit_price"_s, u"15.50"_s},
                  {u"created_at"_s, u"2024-05-01T09:30:00.000000Z"_s},
                  {u"updated_at"_s, u"2024-05-02T10:00:00Z"_s},
                  {u"product"_s, QJsonObject{{u"id"_s, 5}, {u"itemName"_s, u"Golden Penny Rice 5kg"_s}}}};
    if (key.isEmpty()) return o;
    // Undefined means no key, while QJsonValue() is JSON null and is inserted, so the tests can
    // tell a missing key from a null one.
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return o;
}
}  // namespace

class TestItemModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAServerLine() {
        const ItemModel l = ItemModel::fromJson(line(), kBase);
        QCOMPARE(l.id, 31);
        QCOMPARE(l.companyId, 1);
        QCOMPARE(l.invoiceId, 12);
        QCOMPARE(l.productId, 5);
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.unitPrice, 15.5);
        // 3 × 15.50 = 46.5, worked out by the model: the line that was read carries no total.
        QCOMPARE(l.total(), 46.5);
        QCOMPARE(l.createdAt, QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC));
        // The JSON holds the number 5, but a product's id is kept as text, unlike the line's own
        // ids.
        QCOMPARE(l.product.id, u"5"_s);
        QCOMPARE(l.product.itemName, u"Golden Penny Rice 5kg"_s);
    }

    // Accepted forms that a careless reader might refuse.
    void acceptsEquivalentForms_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<double>("unitPrice");
        // Qt Test checks the type of a row's value against its column, so the rows spell out
        // qint64(3); a plain 3 is an int and would not match.
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("unit price as a number") << u"unit_price"_s << QJsonValue(12.5) << 12.5 << qint64(3);
        QTest::newRow("unit price as a text with spaces") << u"unit_price"_s << QJsonValue(u" 12.50 "_s) << 12.5 << qint64(3);
        // JSON keeps no difference between 2 and 2.0: a whole quantity written with a fraction is 2.
        QTest::newRow("quantity written 2.0") << u"quantity"_s << QJsonValue(2.0) << 15.5 << qint64(2);
        // Zero is a legal quantity and must not be taken for a missing one.
        QTest::newRow("quantity 0") << u"quantity"_s << QJsonValue(0) << 15.5 << qint64(0);
    }
    void acceptsEquivalentForms() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(double, unitPrice);
        QFETCH(qint64, quantity);
        const ItemModel l = ItemModel::fromJson(line(key, value), kBase);
        QCOMPARE(l.unitPrice, unitPrice);
        QCOMPARE(l.quantity, quantity);
    }

    // Strict reading: each wrong form fails the line, naming the key.
    void refusesEachWrongForm_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        const QJsonValue missing(QJsonValue::Undefined);
        // Five whole-number keys times four wrong forms give 20 rows. Text such as "2" is refused
        // for these keys, although unit_price does take numeric text.
        for (const QString& key : {u"id"_s, u"company_id"_s, u"invoice_id"_s, u"product_id"_s, u"quantity"_s}) {
            QTest::addRow("%s missing", qPrintable(key)) << key << missing;
            QTest::addRow("%s null", qPrintable(key)) << key << QJsonValue();
            QTest::addRow("%s as a text", qPrintable(key)) << key << QJsonValue(u"2"_s);
            QTest::addRow("%s with a fraction", qPrintable(key)) << key << QJsonValue(2.5);
        }
        QTest::newRow("unit price missing") << u"unit_price"_s << missing;
        QTest::newRow("unit price null") << u"unit_price"_s << QJsonValue();
        // The decimal separator must be a point; with a comma the text is no number.
        QTest::newRow("unit price not a number") << u"unit_price"_s << QJsonValue(u"12,50"_s);
        QTest::newRow("unit price a flag") << u"unit_price"_s << QJsonValue(true);
        QTest::newRow("created_at missing") << u"created_at"_s << missing;
        QTest::newRow("created_at a number") << u"created_at"_s << QJsonValue(1714555800);
        QTest::newRow("updated_at not a date") << u"updated_at"_s << QJsonValue(u"yesterday"_s);
        QTest::newRow("no product") << u"product"_s << missing;
        QTest::newRow("product a text") << u"product"_s << QJsonValue(u"Rice"_s);
        QTest::newRow("product's name a number") << u"product"_s << QJsonValue(QJsonObject{{u"itemName"_s, 5}});
    }
    void refusesEachWrongForm() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        // Only AppError counts as a refusal. If nothing is thrown, QFAIL records the failure and
        // leaves the slot.
        try {
            ItemModel::fromJson(line(key, value), kBase);
            QFAIL("the line was read");
        } catch (const AppError& e) {
            // When the product is itself an object, the fault lies one level down, so the message
            // must name itemName; for a missing or text product it names product.
            const QString expected = key == u"product"_s && value.isObject() ? u"itemName"_s : key;
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    void writesItsKeysInOrder() {
        const ItemModel l = ItemModel::fromJson(line(), kBase);
        const OrderedJson::Object json = l.toJson();
        // The order is asked of the ordered object, since QJsonObject sorts its keys and could not
        // show it.
        QCOMPARE(json.keys(), (QStringList{u"id"_s, u"company_id"_s, u"invoice_id"_s, u"product_id"_s, u"quantity"_s,
                                           u"unit_price"_s, u"total"_s, u"created_at"_s, u"updated_at"_s, u"product"_s}));
        const QJsonObject back = json.toObject();
        QCOMPARE(back.value(u"id"_s).toInteger(), 31);
        QCOMPARE(back.value(u"quantity"_s).toInteger(), 3);
        QCOMPARE(back.value(u"total"_s).toDouble(), 46.5);
        // The price came in as the text "15.50" and goes out as a bare number, so the round trip
        // below relies on the reader taking both forms.
        QVERIFY(json.toJson().contains("\"unit_price\":15.5"));
        // Read back, the line is the same.
        const ItemModel again = ItemModel::fromJson(back, kBase);
        // back also holds total, a key the server line lacks, so the reader has to tolerate it.
        QCOMPARE(again.unitPrice, l.unitPrice);
        QCOMPARE(again.createdAt, l.createdAt);
        QCOMPARE(again.product.itemName, l.product.itemName);
    }

    void copyWithLeavesTheOriginal() {
        const ItemModel original = ItemModel::fromJson(line(), kBase);
        const ItemModel merged = original.copyWith(5, 20.0);
        QCOMPARE(original.quantity, 3);
        QCOMPARE(original.unitPrice, 15.5);
        QCOMPARE(merged.quantity, 5);
        QCOMPARE(merged.unitPrice, 20.0);
        // 5 × 20.0 = 100, so the total follows the new values and is not carried over from the
        // original's 46.5.
        QCOMPARE(merged.total(), 100.0);
        QCOMPARE(merged.id, original.id);
        QCOMPARE(merged.product.id, original.product.id);
        QCOMPARE(merged.createdAt, original.createdAt);
    }
};

}  // namespace tst_item_model

// The .moc include below supplies the meta-object code that Q_OBJECT needs when the class is
// declared in a .cpp file.
OVRA_TEST_GUILESS_MAIN(tst_item_model::TestItemModel)
#include "tst_item_model.moc"

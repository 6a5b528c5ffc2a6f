/*
 * Checks how a sale and its sold lines are read from JSON, what they work out for display, and how
 * a sale is written back. JSON text goes through Transaction::fromJson or
 * TransactionItem::fromJson, and the results are compared directly or through methods such as
 * displayTotalQuantity, dateTime and paymentMethodLabel. The rule under test has two sides: a
 * missing or null value gets a default, while a wrong type mostly raises an AppError that names
 * the key. Other tests build sales in memory with line() and withItems, without JSON. No state is
 * shared between the slots.
 */
#include "models/transaction/transaction.h"
#include "models/transaction/transaction_item.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace tst_transaction {

using namespace Qt::Literals::StringLiterals;

namespace {
// A sample that does not parse becomes an empty object, which reads as a sale full of defaults, so
// check the JSON first when a row gives unexpected defaults.
QJsonObject object(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// Sets just the fields that the sums and display rows in these tests use; the others keep the
// defaults of TransactionItem.
TransactionItem line(const QString& sale, int quantity, double price, const QString& name = u"Rice"_s) {
    TransactionItem item;
    item.transactionId = sale;
    item.quantity = quantity;
    item.unitPrice = price;
    item.product.itemName = name;
    return item;
}
}  // namespace

class TestTransaction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lenient about missing keys: what a sale reads as, field by field.
    void readsASale_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("method");
        // This is the value worked out by displayTotalQuantity, not a field, so rows without a
        // total can still expect a number above 0.
        QTest::addColumn<int>("quantity");  // displayTotalQuantity
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cashier");  // "<none>" when absent

        // The smallest sample shows the defaults at once: amount 0, a dash for the method,
        // quantity 0, status Success and no cashier. The numeric id 7 is kept as the text "7".
        QTest::newRow("only a numeric id") << QByteArray(R"({"id":7})") << "7" << 0.0 << "—" << 0 << "Success" << "<none>";
        // An amount may arrive as text or as a number. A quantity is stricter: rejectsWrongTypes
        // expects "4" as text to fail.
        QTest::newRow("amount as text") << QByteArray(R"({"id":"12","totalAmount":"150.50"})") << "12" << 150.5 << "—" << 0
                                        << "Success" << "<none>";
        QTest::newRow("amount as number") << QByteArray(R"({"totalAmount":99.5})") << "" << 99.5 << "—" << 0 << "Success"
                                          << "<none>";
        QTest::newRow("null amount") << QByteArray(R"({"totalAmount":null})") << "" << 0.0 << "—" << 0 << "Success" << "<none>";
        // Text that is no number gives 0 and not an error, so an amount of 0 does not prove that
        // the sale had one.
        QTest::newRow("non-numeric amount") << QByteArray(R"({"totalAmount":"abc"})") << "" << 0.0 << "—" << 0 << "Success"
                                            << "<none>";
        // Some other fields are read under both spellings, but the amount is read under
        // totalAmount alone.
        QTest::newRow("snake_case amount is not read") << QByteArray(R"({"total_amount":"500"})") << "" << 0.0 << "—" << 0
                                                       << "Success" << "<none>";
        // A null counts as missing, so the second key gets its turn.
        QTest::newRow("null method falls to payment_method")
            << QByteArray(R"({"paymentMethod":null,"payment_method":"cash"})") << "" << 0.0 << "cash" << 0 << "Success" << "<none>";
        QTest::newRow("camelCase quantity") << QByteArray(R"({"totalQuantity":3})") << "" << 0.0 << "—" << 3 << "Success"
                                            << "<none>";
        // With no total of its own, the sale adds up its lines: 2 + 3 = 5.
        QTest::newRow("items summed without a total")
            << QByteArray(R"({"items":[{"quantity":2},{"quantity":3}]})") << "" << 0.0 << "—" << 5 << "Success" << "<none>";
        // The sale's own 4 is used although its lines add up to 5; the two are not reconciled.
        QTest::newRow("own total wins over items")
            << QByteArray(R"({"total_quantity":4,"items":[{"quantity":2},{"quantity":3}]})") << "" << 0.0 << "—" << 4
            << "Success" << "<none>";
        // Something other than a list gives no lines and no error, but a list holding a non-object
        // does fail the read.
        QTest::newRow("items not a list are ignored") << QByteArray(R"({"items":{"quantity":2}})") << "" << 0.0 << "—" << 0
                                                      << "Success" << "<none>";
        QTest::newRow("status and seller name") << QByteArray(R"({"status":"Failed","sellerName":"Ada"})") << "" << 0.0 << "—"
                                                << 0 << "Failed" << "Ada";
        // Both names are present, so this row fixes which one wins.
        QTest::newRow("cashier_name before sellerName")
            << QByteArray(R"({"cashier_name":"Tunde","sellerName":"Ada"})") << "" << 0.0 << "—" << 0 << "Success" << "Tunde";
    }
    void readsASale() {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(double, amount);
        QFETCH(QString, method);
        QFETCH(int, quantity);
        QFETCH(QString, status);
        QFETCH(QString, cashier);
        const Transaction t = Transaction::fromJson(object(json));
        QCOMPARE(t.id, id);
        QCOMPARE(t.totalAmount, amount);
        QCOMPARE(t.paymentMethod, method);
        QCOMPARE(t.displayTotalQuantity(), quantity);
        QCOMPARE(t.statusOrDefault(), status);
        // The marker lets a row tell an absent cashier from one whose name is empty.
        QCOMPARE(t.cashierName.value_or(u"<none>"_s), cashier);
    }

    // Strict about types: a wrongly typed value fails the read with a message, never a crash or
    // a silent default.
    void rejectsWrongTypes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("soldLine");  // read as a sold line instead of a sale
        QTest::addColumn<QString>("key");   // named in the message

        QTest::newRow("method a number") << QByteArray(R"({"paymentMethod":5})") << false << "paymentMethod";
        // paymentMethod is missing, so the fallback key is the one read, and the message must name
        // that key and not the first choice.
        QTest::newRow("fallback method a list") << QByteArray(R"({"payment_method":["cash"]})") << false << "payment_method";
        QTest::newRow("created_at a number") << QByteArray(R"({"created_at":20260101})") << false << "created_at";
        QTest::newRow("updatedAt an object") << QByteArray(R"({"updatedAt":{}})") << false << "updatedAt";
        QTest::newRow("product_name a flag") << QByteArray(R"({"product_name":true})") << false << "product_name";
        QTest::newRow("productImage a number") << QByteArray(R"({"productImage":1})") << false << "productImage";
        QTest::newRow("status a number") << QByteArray(R"({"status":1})") << false << "status";
        QTest::newRow("cashier a number") << QByteArray(R"({"cashierName":42})") << false << "cashierName";
        QTest::newRow("quantity as text") << QByteArray(R"({"total_quantity":"4"})") << false << "total_quantity";
        // A whole number is required: 4.5 is refused and not rounded, while 2.0 passes as 2 in
        // acceptsNullsAndRightTypes.
        QTest::newRow("quantity with a fraction") << QByteArray(R"({"totalQuantity":4.5})") << false << "totalQuantity";
        QTest::newRow("an item not an object") << QByteArray(R"({"items":[3]})") << false << "item";
        // The fault sits in a line of the sale and still fails the whole sale, with the line's key
        // in the message.
        QTest::newRow("an item's quantity as text") << QByteArray(R"({"items":[{"quantity":"2"}]})") << false << "quantity";
        QTest::newRow("line quantity as text") << QByteArray(R"({"quantity":"2"})") << true << "quantity";
        QTest::newRow("line created_at a number") << QByteArray(R"({"created_at":5})") << true << "created_at";
        QTest::newRow("line updated_at a flag") << QByteArray(R"({"updated_at":false})") << true << "updated_at";
        // From here the fault is inside the product of a sold line, so the error has to come up
        // through TransactionItem::fromJson.
        QTest::newRow("product name a number") << QByteArray(R"({"product":{"itemName":12}})") << true << "itemName";
        QTest::newRow("product vendor a number") << QByteArray(R"({"product":{"itemName":"A","vendor":3}})") << true
                                                 << "vendor";
        QTest::newRow("product barcode a number") << QByteArray(R"({"product":{"barcode":615}})") << true << "barcode";
        QTest::newRow("product quantity as text") << QByteArray(R"({"product":{"quantity":"9"}})") << true << "quantity";
        QTest::newRow("product minLevel fraction") << QByteArray(R"({"product":{"minLevel":2.5}})") << true << "minLevel";
    }
    void rejectsWrongTypes() {
        QFETCH(QByteArray, json);
        QFETCH(bool, soldLine);
        QFETCH(QString, key);
        // Which reader is called depends on the row, because keys such as quantity belong to a
        // sold line and not to a sale. QFAIL is reached when neither throws.
        try {
            if (soldLine)
                TransactionItem::fromJson(object(json));
            else
                Transaction::fromJson(object(json));
            QFAIL("the read did not fail");
        } catch (const AppError& e) {
            // The message is also passed as the failure text, so a failing row shows what was
            // actually reported.
            QVERIFY2(e.message().contains(key), qPrintable(e.message()));
        }
    }

    // Nulls count as missing, and the product's own numbers and texts of the right type pass.
    void acceptsNullsAndRightTypes() {
        // The adjacent raw strings join into one JSON text, so the pieces must fit together
        // without a gap in the syntax.
        const Transaction t = Transaction::fromJson(object(
            R"({"id":1,"paymentMethod":null,"status":null,"created_at":null,"total_quantity":null,)"
            R"("items":[{"quantity":2.0,"product":{"itemName":"Rice","vendor":null,"quantity":3,"minLevel":1,)"
            R"("category":"Food","images":["a.png"]}}]})"));
        QCOMPARE(t.paymentMethod, u"—"_s);
        // The field itself stays empty; the word Success comes from statusOrDefault when the
        // status is shown.
        QVERIFY(!t.status);
        QVERIFY(!t.createdAt);
        // total_quantity is null, so the line's 2.0 is summed as 2. The product's own quantity of
        // 3 is a different figure and is not counted.
        QCOMPARE(t.displayTotalQuantity(), 2);
        QCOMPARE(t.items.first().product.itemName, u"Rice"_s);
    }

    // A sold line needs a name to show: the product's own, else one made from product_id, else a
    // dash.
    void readsASoldLine_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::newRow("with product") << QByteArray(R"({"product_id":3,"unit_price":"250.00","product":{"itemName":"Milo"}})")
                                      << "Milo" << 250.0;
        QTest::newRow("no product") << QByteArray(R"({"product_id":12,"unit_price":99})") << "Product #12" << 99.0;
        // An empty product object is treated like a missing one, and product_id works as text as
        // well as a number. No unit price gives 0.
        QTest::newRow("empty product object") << QByteArray(R"({"product_id":"12","product":{}})") << "Product #12" << 0.0;
        // A product that is not an object is ignored and does not fail the line, whereas a wrongly
        // typed value inside a real product does.
        QTest::newRow("product not an object") << QByteArray(R"({"product_id":4,"product":"Milo"})") << "Product #4" << 0.0;
        // Without an id there is nothing to build a name from, and the price "x" reads as 0, just
        // as an unreadable amount does.
        QTest::newRow("neither product nor id") << QByteArray(R"({"unit_price":"x"})") << "—" << 0.0;
    }
    void readsASoldLine() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(double, price);
        const TransactionItem item = TransactionItem::fromJson(object(json));
        QCOMPARE(item.product.itemName, name);
        QCOMPARE(item.unitPrice, price);
    }

    // withItems returns a new sale holding the given lines, and its quantity is summed from them.
    void withItemsSumsTheNewLines() {
        const Transaction sale = Transaction::fromJson(object(R"({"id":9,"total_quantity":2,"status":"Pending"})"));
        const Transaction joined = sale.withItems({line(u"9"_s, 1, 10), line(u"9"_s, 4, 2.5)});
        // 1 + 4 = 5 replaces the 2 that was read, although a sale's own total wins over its lines
        // when it comes from JSON.
        QCOMPARE(joined.displayTotalQuantity(), 5);
        QCOMPARE(joined.items.size(), 2);
        QCOMPARE(joined.status, sale.status);
        // 1 × 10 + 4 × 2.5 = 20, taken from the lines; this sale was read without an amount.
        QCOMPARE(joined.subtotal(), 20.0);
        // No lines: the sale keeps its own quantity.
        QCOMPARE(sale.withItems({}).displayTotalQuantity(), 2);
        QCOMPARE(sale.displayTotalQuantity(), 2);  // the original is untouched
    }

    void displayLineItems() {
        const Transaction sale = Transaction{}.withItems({line(u"1"_s, 3, 1.5, u"Eggs"_s), line(u"1"_s, 0, 700, u"Salt"_s)});
        const QList<TransactionLineItem> rows = sale.displayLineItems();
        QCOMPARE(rows.size(), 2);
        // The last value is the line total, 3 × 1.5 = 4.5. The row carries the product's name,
        // quantity and price in front of it.
        QCOMPARE(rows.at(0), (TransactionLineItem{u"Eggs"_s, 3, 1.5, 0, 4.5}));
        // A line with quantity 0 still gets its row, and 0 × 700 gives a total of 0.
        QCOMPARE(rows.at(1).lineTotal, 0.0);
    }

    // The id is read as a 64-bit whole number and padded with zeros to at least five digits. Text
    // that is no such number counts as 0, so "abc" and an empty id look the same when shown.
    void formatsTheNumber_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("small") << "7" << "TXN00007";
        QTest::newRow("five digits") << "42" << "TXN00042";
        // Five digits is a minimum, so longer numbers are shown in full.
        QTest::newRow("longer than five") << "123456" << "TXN123456";
        // The number is padded and not the text: 007 is 7, which then gets four zeros.
        QTest::newRow("leading zeros") << "007" << "TXN00007";
        QTest::newRow("not a number") << "abc" << "TXN00000";
        QTest::newRow("empty") << "" << "TXN00000";
        QTest::newRow("decimal") << "7.5" << "TXN00000";
        // The sign stands in front of the five digits and does not use up one of them.
        QTest::newRow("negative") << "-5" << "TXN-00005";
        // The smallest 64-bit value has no positive counterpart, so flipping its sign before
        // padding would overflow. This row guards that case.
        QTest::newRow("most negative") << "-9223372036854775808" << "TXN-9223372036854775808";
        QTest::newRow("largest") << "9223372036854775807" << "TXN9223372036854775807";
        // One more than the largest value no longer fits, and the result is 0, neither wrapped
        // round nor cut to the maximum.
        QTest::newRow("past 64 bits") << "9223372036854775808" << "TXN00000";
    }
    void formatsTheNumber() {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        QCOMPARE(Transaction::formatTransactionId(id), shown);
    }

    void labelsThePaymentMethod_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::newRow("cash") << "cash" << "Cash";
        QTest::newRow("pos") << "pos" << "Pos";
        // The rest of the word is put in lower case, not just the first letter raised.
        QTest::newRow("upper case") << "TRANSFER" << "Transfer";
        QTest::newRow("dash stays") << "—" << "—";
        // There is no first letter to raise, so code that reads one without checking would break
        // here.
        QTest::newRow("empty stays") << "" << "";
    }
    void labelsThePaymentMethod() {
        QFETCH(QString, method);
        QFETCH(QString, label);
        Transaction t;
        t.paymentMethod = method;
        QCOMPARE(t.paymentMethodLabel(), label);
    }

    // The expected clock time is the UTC one, whatever the zone of the machine, for text that ends
    // in Z or carries an offset.
    void readsTheSaleTime_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");  // "dd/MM/yyyy HH:mm", "none" when no time
        QTest::newRow("UTC keeps its clock") << QByteArray(R"({"created_at":"2026-01-03T10:15:00.000000Z"})")
                                             << "03/01/2026 10:15";
        // No zone is given, and the clock time is shown just as it was written.
        QTest::newRow("blank between date and time") << QByteArray(R"({"created_at":"2026-01-03 18:40:05"})")
                                                     << "03/01/2026 18:40";
        // 10:15 at +01:00 is 09:15 UTC, so the offset is applied and not dropped.
        QTest::newRow("offset read as UTC") << QByteArray(R"({"created_at":"2026-01-03T10:15:00+01:00"})")
                                            << "03/01/2026 09:15";
        QTest::newRow("bare date is midnight") << QByteArray(R"({"created_at":"2026-02-28"})") << "28/02/2026 00:00";
        // The update time stands in when the creation key is missing.
        QTest::newRow("update time when no creation") << QByteArray(R"({"updatedAt":"2025-12-31T23:59:00Z"})")
                                                      << "31/12/2025 23:59";
        // A creation time that is present but unreadable gives no time, even with a good update
        // time beside it, so a damaged date is not passed off as another one.
        QTest::newRow("unreadable creation does not fall back")
            << QByteArray(R"({"created_at":"yesterday","updated_at":"2026-01-03T10:15:00Z"})") << "none";
        QTest::newRow("no time at all") << QByteArray(R"({"id":1})") << "none";
        QTest::newRow("empty text") << QByteArray(R"({"created_at":""})") << "none";
    }
    void readsTheSaleTime() {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        const auto time = Transaction::fromJson(object(json)).dateTime();
        // The marker "none" is not a possible result of this format, so it cannot be mixed up with
        // a real time.
        QCOMPARE(time ? time->toString(u"dd/MM/yyyy HH:mm"_s) : u"none"_s, shown);
    }

    void writesItsJson() {
        // The sample has no total_quantity, no updated_at and no product for its line, so writing
        // it shows what happens to values that were not given.
        const Transaction t = Transaction::fromJson(object(
            R"({"id":5,"totalAmount":"10.5","paymentMethod":"pos","status":"Success","cashier_name":"Ada",)"
            R"("created_at":"2026-01-03T10:15:00Z","items":[{"id":1,"transaction_id":5,"quantity":2,"product_id":3}]})"));
        const QJsonObject json = t.toJson();
        // The id was read from the number 5 and is written as text; the amount goes the other way,
        // from the text "10.5" to a number.
        QCOMPARE(json.value("id").toString(), u"5"_s);
        QCOMPARE(json.value("totalAmount").toDouble(), 10.5);
        // The written total is the sum of the lines, here a single line of 2.
        QCOMPARE(json.value("total_quantity").toInt(), 2);
        // The key is written with a null and not left out: value() on a missing key gives
        // Undefined, for which isNull is false.
        QVERIFY(json.value("updated_at").isNull());
        QVERIFY(!json.contains("status"));
        QVERIFY(!json.contains("cashier_name"));
        const QJsonObject item = json.value("items").toArray().first().toObject();
        // The name made up while reading is written out like a real one, so it comes back as the
        // product's name on the next read.
        QCOMPARE(item.value("product").toObject().value("itemName").toString(), u"Product #3"_s);
        // What is written reads back as the same sale, but for what is not written.
        Transaction back = Transaction::fromJson(json);
        // t holds Success and Ada, but toJson leaves both keys out, so back lacks them until they
        // are copied over. Without these two steps the whole sales could not compare equal.
        back.status = t.status;
        back.cashierName = t.cashierName;
        QCOMPARE(back, t);
    }
};

}  // namespace tst_transaction

OVRA_TEST_GUILESS_MAIN(tst_transaction::TestTransaction)
#include "tst_transaction.moc"

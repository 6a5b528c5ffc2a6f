/*
 * Checks how a product is read from the server's JSON and how it is written back, alone and inside
 * a cart line. Most reading cases take a small valid object, change one member with `productWith`,
 * pass it to Product::fromJson together with `kBase`, and look only at the field concerned, so a
 * failure points to a single rule. The `_data` slots supply rows to the slots of the same name,
 * and an undefined JSON value in a row stands for a missing key. The later slots work on whole
 * products and pin the key order, the form of the numbers and the form of the times in the written
 * object.
 */
#include "models/cart_item.h"
#include "models/product.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <optional>

namespace tst_product {

namespace {
// Has no slash at its end, so the expected image addresses below add one themselves.
const QString kBase = QStringLiteral("http://shop.test:8080");

// A product object with one member replaced (or removed when `value` is undefined).
QJsonObject productWith(const QString& key, const QJsonValue& value) {
    // Only these two members are present at first, so a case about another key starts from a
    // product that lacks it. Passing "id" or "itemName" overwrites the value given here.
    QJsonObject o{{QStringLiteral("id"), 7}, {QStringLiteral("itemName"), QStringLiteral("Rice")}};
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return o;
}

// A lone value is wrapped in a list for parsing and then taken out again. The row thus gets the
// number in the form the parser gives it, not one built in C++.
QJsonValue json(const char* text) {
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

// QJsonValue() is null, not missing, so absence needs this explicit value. Tables often hold a row
// for each of the two, because a reader could treat them differently.
const QJsonValue kMissing(QJsonValue::Undefined);
}  // namespace

// The slots share constants but no members; each one builds its own products, so the order in
// which they run does not matter.
class TestProduct : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void activeFlag_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("active");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue("1") << true;
        QTest::newRow("text true") << QJsonValue("true") << true;
        QTest::newRow("text TRUE") << QJsonValue("TRUE") << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        // Among whole numbers only 1 means active; 2 is not taken as "anything but zero".
        QTest::newRow("2") << QJsonValue(2) << false;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        // Texts count as active when they spell 1 or true; another word, or an empty text, makes
        // the product inactive.
        QTest::newRow("text yes") << QJsonValue("yes") << false;
        QTest::newRow("empty text") << QJsonValue("") << false;
        // Without a usable answer the product counts as active. That covers a missing key and
        // null, and also the kinds the rule does not know, such as an object.
        QTest::newRow("missing") << kMissing << true;
        QTest::newRow("null") << QJsonValue() << true;
        QTest::newRow("real 1.0") << json("1.0") << true;
        // 0.5 is active while 2 is not: a fraction is no whole number to hold against 1, so it
        // falls back to the default.
        QTest::newRow("real 0.5") << QJsonValue(0.5) << true;
        QTest::newRow("object") << QJsonValue(QJsonObject{}) << true;
    }
    void activeFlag() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, active);
        const Product p = Product::fromJson(productWith(QStringLiteral("isActive"), value), kBase);
        // The reader fills the optional even when the key is missing, and derives `isDeactivated`
        // as its opposite. A Product built in code differs: `formProductToJson` finds `isActive`
        // unset and `isDeactivated` false.
        QCOMPARE(p.isActive, std::optional<bool>(active));
        QCOMPARE(p.isDeactivated, !active);
    }

    void prices_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<double>("price");
        QTest::newRow("number") << QJsonValue(12) << 12.0;
        QTest::newRow("decimal text") << QJsonValue("12.5") << 12.5;
        QTest::newRow("server decimal") << QJsonValue("1500.00") << 1500.0;
        // The comma makes the whole text unreadable, which gives 0 and neither 1 nor 1500.
        QTest::newRow("grouped text") << QJsonValue("1,500") << 0.0;
        QTest::newRow("word") << QJsonValue("abc") << 0.0;
        QTest::newRow("missing") << kMissing << 0.0;
        QTest::newRow("null") << QJsonValue() << 0.0;
        // A flag is not converted to a number, so `true` does not become a price of 1.
        QTest::newRow("boolean") << QJsonValue(true) << 0.0;
    }
    void prices() {
        QFETCH(QJsonValue, value);
        QFETCH(double, price);
        // Both prices follow one rule, so each row is tried on both keys.
        QCOMPARE(Product::fromJson(productWith(QStringLiteral("unitPrice"), value), kBase).unitPrice, price);
        QCOMPARE(Product::fromJson(productWith(QStringLiteral("purchasePrice"), value), kBase).purchasePrice, price);
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("expected");  // -1: none
        // Qt Test stores a plain literal as a QString, which is why "quantity" fits the QString
        // column.
        QTest::newRow("quantity 5") << "quantity" << QJsonValue(5) << qint64(5);
        QTest::newRow("quantity text 5") << "quantity" << QJsonValue("5") << qint64(5);
        // A text must be plain digits, so "5.0" gives none, whereas the JSON number 5.0 further
        // down is read as 5.
        QTest::newRow("quantity text 5.0") << "quantity" << QJsonValue("5.0") << qint64(-1);
        QTest::newRow("quantity 5.5") << "quantity" << QJsonValue(5.5) << qint64(-1);
        // The JSON reader keeps no difference between 5.0 and 5: both are the whole number 5.
        QTest::newRow("quantity written 5.0") << "quantity" << json("5.0") << qint64(5);
        QTest::newRow("quantity missing") << "quantity" << kMissing << qint64(-1);
        QTest::newRow("quantity null") << "quantity" << QJsonValue() << qint64(-1);
        // 5e12 is a whole number but far outside the 32-bit range. The result must be empty, not a
        // value with its upper bits cut off.
        QTest::newRow("quantity too large for a count") << "quantity" << QJsonValue(5e12) << qint64(-1);
        QTest::newRow("minLevel text") << "minLevel" << QJsonValue("3") << qint64(3);
        QTest::newRow("minLevel word") << "minLevel" << QJsonValue("low") << qint64(-1);
        QTest::newRow("company text 7") << "company_id" << QJsonValue("7") << qint64(7);
        QTest::newRow("company text x") << "company_id" << QJsonValue("x") << qint64(-1);
    }
    void wholeNumbers() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(qint64, expected);
        const Product p = Product::fromJson(productWith(key, value), kBase);
        std::optional<qint64> got;
        // A key without a line of its own here leaves `got` empty, and that would agree with a row
        // expecting -1. A new key in the table therefore needs a line here too.
        if (key == QLatin1String("quantity") && p.quantity) got = *p.quantity;
        if (key == QLatin1String("minLevel") && p.minLevel) got = *p.minLevel;
        if (key == QLatin1String("company_id")) got = p.companyId;
        // -1 in the table becomes an empty optional, so no row can expect a real negative number.
        QCOMPARE(got, expected < 0 ? std::nullopt : std::optional<qint64>(expected));
    }

    void imageAddresses_data() {
        QTest::addColumn<QJsonValue>("path");
        QTest::addColumn<QString>("address");
        // The doubled backslashes are C++ escapes; the path holds single ones. They become forward
        // slashes, and one slash joins the path to the base.
        QTest::newRow("backslashes") << QJsonValue("uploads\\products\\a.png") << kBase + "/uploads/products/a.png";
        // The slash already at the front is used as the joint and is not doubled.
        QTest::newRow("leading slash") << QJsonValue("/storage/a.png") << kBase + "/storage/a.png";
        // The spaces around the path are removed before it is joined to the base.
        QTest::newRow("relative") << QJsonValue(" storage/products/b.jpg ") << kBase + "/storage/products/b.jpg";
        QTest::newRow("https kept") << QJsonValue("https://cdn.example.com/x/y.png?v=2")
                                    << "https://cdn.example.com/x/y.png?v=2";
        QTest::newRow("http kept") << QJsonValue("http://other.test/a.png") << "http://other.test/a.png";
        // A blank path gives an empty entry, not the bare base address, and it is not dropped, so
        // the images after it keep their positions.
        QTest::newRow("blank stays an empty entry") << QJsonValue("   ") << "";
        // The number is first turned into the text "5" and then treated like a relative path.
        QTest::newRow("number") << QJsonValue(5) << kBase + "/5";
        QTest::newRow("null element") << QJsonValue() << "";
    }
    void imageAddresses() {
        QFETCH(QJsonValue, path);
        QFETCH(QString, address);
        // The second image is a complete address that must come through unchanged. It shows that
        // an empty or odd first entry neither shortens the list nor shifts what follows.
        const Product p = Product::fromJson(
            productWith(QStringLiteral("images"), QJsonArray{path, QStringLiteral("https://x.test/2.png")}), kBase);
        QCOMPARE(p.images, (QStringList{address, QStringLiteral("https://x.test/2.png")}));
    }

    void missingOrNullImagesAndTexts() {
        // Null is tried on several kinds of field at once. Plain texts such as `id` and `category`
        // become empty texts, the optional barcode stays unset, and the images become an empty
        // list.
        QJsonObject o{{QStringLiteral("id"), QJsonValue()}, {QStringLiteral("images"), QJsonValue()},
                      {QStringLiteral("category"), QJsonValue()}, {QStringLiteral("barcode"), QJsonValue()},
                      {QStringLiteral("vendor"), 12}};
        const Product p = Product::fromJson(o, kBase);
        QCOMPARE(p.id, QString());
        QCOMPARE(p.itemName, QString());
        QCOMPARE(p.category, QString());
        QVERIFY(p.images.isEmpty());
        QVERIFY(!p.barcode);
        // A number is accepted for the vendor and kept as its text, although a number as
        // `itemName` fails the read in `strictReadsFail`.
        QCOMPARE(p.vendor, std::optional<QString>(QStringLiteral("12")));
        QVERIFY(!p.description);
        QVERIFY(p.history.isEmpty());
        QCOMPARE(Product::fromJson(productWith(QStringLiteral("id"), 42), kBase).id, QStringLiteral("42"));
    }

    void barcodeImageFallsBackToSecondKey_data() {
        QTest::addColumn<QJsonValue>("url");
        QTest::addColumn<QJsonValue>("image");
        QTest::addColumn<QString>("expected");
        QTest::newRow("url absent") << kMissing << QJsonValue("b.png") << "b.png";
        QTest::newRow("url null") << QJsonValue() << QJsonValue("b.png") << "b.png";
        // The first key wins when both hold a value. Its relative path stays as sent, without the
        // base that product images get.
        QTest::newRow("url wins, no address rule") << QJsonValue("codes/a.png") << QJsonValue("b.png") << "codes/a.png";
    }
    void barcodeImageFallsBackToSecondKey() {
        QFETCH(QJsonValue, url);
        QFETCH(QJsonValue, image);
        QFETCH(QString, expected);
        QJsonObject o = productWith(QStringLiteral("barcodeImage"), image);
        // The key is inserted only when it has a value, so "url absent" and "url null" really are
        // two different inputs.
        if (!url.isUndefined()) o.insert(QStringLiteral("barcodeImageUrl"), url);
        QCOMPARE(Product::fromJson(o, kBase).barcodeImageUrl, std::optional<QString>(expected));
    }

    void dates_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QDateTime>("expected");  // invalid: none
        const QDate d(2026, 1, 3);
        // The Z makes the expected value a UTC time; rows whose text names no zone expect local
        // time instead.
        QTest::newRow("UTC with microseconds") << QJsonValue("2026-01-03T09:15:00.000000Z")
                                               << QDateTime(d, QTime(9, 15), Qt::UTC);
        // 10:15:30.250 at one hour ahead of UTC is 09:15:30.250 UTC. The offset itself is not
        // kept.
        QTest::newRow("offset becomes UTC") << QJsonValue("2026-01-03T10:15:30.250+01:00")
                                            << QDateTime(d, QTime(9, 15, 30, 250), Qt::UTC);
        QTest::newRow("space for T, local") << QJsonValue("2026-01-03 09:15:00") << QDateTime(d, QTime(9, 15));
        QTest::newRow("date only, local midnight") << QJsonValue("2026-01-03") << QDateTime(d, QTime(0, 0));
        QTest::newRow("no seconds") << QJsonValue("2026-01-03T09:15") << QDateTime(d, QTime(9, 15));
        QTest::newRow("not a date") << QJsonValue("yesterday") << QDateTime();
        // 30 February gives no date; it is not carried over into March.
        QTest::newRow("impossible day") << QJsonValue("2026-02-30") << QDateTime();
        // A number is neither read as digits of a date nor as seconds since the epoch.
        QTest::newRow("number") << QJsonValue(20260103) << QDateTime();
        QTest::newRow("null") << QJsonValue() << QDateTime();
    }
    void dates() {
        QFETCH(QJsonValue, value);
        QFETCH(QDateTime, expected);
        const Product p = Product::fromJson(productWith(QStringLiteral("created_at"), value), kBase);
        // An invalid expected time stands for "none". The return keeps such a row from reaching
        // the dereference below.
        if (!expected.isValid()) {
            QVERIFY(!p.createdAt);
            return;
        }
        QVERIFY(p.createdAt);
        QCOMPARE(*p.createdAt, expected);
        // QDateTime equality compares moments, so a UTC time and the same moment held as local
        // time would be equal. The kind of time is checked separately because it decides the
        // written form: UTC ends in Z, local time has no zone.
        QCOMPARE(p.createdAt->timeSpec(), expected.timeSpec());
    }

    // A value of the wrong type where the record is strict fails the read with an error that
    // the caller can catch.
    void strictReadsFail_data() {
        QTest::addColumn<QJsonObject>("json");
        // This entry has a valid value under each of its keys, so a row that breaks one of them
        // fails for that reason alone.
        const QJsonObject entry{{QStringLiteral("action"), QStringLiteral("sale")},
                                {QStringLiteral("quantityChanged"), -2},
                                {QStringLiteral("finalQuantity"), 8},
                                {QStringLiteral("timestamp"), QStringLiteral("2026-01-03T09:15:00Z")}};
        // The entry is taken by value, so removing or replacing a member leaves the shared `entry`
        // whole for the next row.
        const auto withEntry = [](QJsonObject e, const QString& key, const QJsonValue& v) {
            if (v.isUndefined())
                e.remove(key);
            else
                e.insert(key, v);
            return productWith(QStringLiteral("history"), QJsonArray{e});
        };
        QTest::newRow("itemName number") << productWith(QStringLiteral("itemName"), 5);
        QTest::newRow("category object") << productWith(QStringLiteral("category"), QJsonObject{{"name", "x"}});
        QTest::newRow("images text") << productWith(QStringLiteral("images"), QStringLiteral("a.png"));
        // A `history` that is not a list is ignored, as `historyDefaults` shows, but a list with
        // one wrong element fails the read.
        QTest::newRow("history entry not an object") << productWith(QStringLiteral("history"), QJsonArray{1});
        QTest::newRow("history without action") << withEntry(entry, QStringLiteral("action"), kMissing);
        QTest::newRow("history action number") << withEntry(entry, QStringLiteral("action"), 3);
        // Counts inside the history are strict: "3" fails here, while the product's own `quantity`
        // accepts "5".
        QTest::newRow("quantityChanged text") << withEntry(entry, QStringLiteral("quantityChanged"), "3");
        QTest::newRow("quantityChanged missing") << withEntry(entry, QStringLiteral("quantityChanged"), kMissing);
        QTest::newRow("finalQuantity fraction") << withEntry(entry, QStringLiteral("finalQuantity"), 1.5);
        // The same kind of text in `created_at` only leaves that date unset; in a history entry it
        // fails the whole product.
        QTest::newRow("timestamp not a date") << withEntry(entry, QStringLiteral("timestamp"), "soon");
        QTest::newRow("timestamp number") << withEntry(entry, QStringLiteral("timestamp"), 1700000000);
    }
    void strictReadsFail() {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(AppError, Product::fromJson(json, kBase));
        // The good product in front makes sure that one bad element fails the entire list, with no
        // shortened list returned.
        QVERIFY_THROWS_EXCEPTION(AppError, Product::listFromJson(QJsonArray{productWith("id", 1), json}, kBase));
    }

    void listRejectsNonObjects() {
        QVERIFY_THROWS_EXCEPTION(AppError, Product::listFromJson(QJsonArray{productWith("id", 1), 5}, kBase));
        // The matching good case: without it, a list reader that always threw would pass the
        // checks above.
        QCOMPARE(Product::listFromJson(QJsonArray{productWith("id", 1), productWith("id", 2)}, kBase).size(), 2);
    }

    void historyDefaults() {
        // An entry without a timestamp gets the time of reading, so the test can only bracket it.
        // Starting one second early leaves room for a time cut to whole seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const Product p = Product::fromJson(productWith(
            QStringLiteral("history"),
            QJsonArray{QJsonObject{{QStringLiteral("action"), QStringLiteral("restock")},
                                   {QStringLiteral("quantityChanged"), 4},
                                   {QStringLiteral("finalQuantity"), QJsonValue()}},
                       QJsonObject{{QStringLiteral("action"), QStringLiteral("sale")},
                                   {QStringLiteral("quantityChanged"), -1},
                                   {QStringLiteral("finalQuantity"), 3},
                                   {QStringLiteral("timestamp"), QStringLiteral("2026-01-03T09:15:00Z")}}}), kBase);
        QCOMPARE(p.history.size(), 2);
        QCOMPARE(p.history[0].action, QStringLiteral("restock"));
        QCOMPARE(p.history[0].quantityChanged, 4);
        // Null became 0 here, while a fraction in the same field fails. `quantityChanged` has no
        // such default: leaving it out fails the read.
        QCOMPARE(p.history[0].finalQuantity, 0);
        QVERIFY(p.history[0].timestamp >= before && p.history[0].timestamp <= QDateTime::currentDateTime());
        QCOMPARE(p.history[1].timestamp, QDateTime(QDate(2026, 1, 3), QTime(9, 15), Qt::UTC));
        // "history" that is not a list is ignored.
        QVERIFY(Product::fromJson(productWith(QStringLiteral("history"), QStringLiteral("none")), kBase).history.isEmpty());
    }

    void formProductToJson() {
        Product p;
        p.id = QStringLiteral("0");
        p.itemName = QStringLiteral("Garri 1kg");
        p.category = QStringLiteral("Groceries");
        p.images = {QStringLiteral("/home/ada/garri.png")};
        p.barcode = QStringLiteral("#SKU123456");
        p.unitPrice = 1200;
        p.purchasePrice = 950.5;
        p.productStatus = QStringLiteral("In-Stock");
        p.minLevel = 2;
        p.quantity = 10;
        // The key order can only be checked on this type, because QJsonObject keeps its keys
        // sorted. That is why toObject() is called later, for the value checks alone.
        const OrderedJson::Object written = p.toJson();
        // The server reads the keys in this order; prices stay reals on the wire.
        QCOMPARE(written.keys(),
                 QStringList({"id", "itemName", "category", "images", "unitPrice", "purchasePrice", "barcode",
                              "vendor", "description", "productStatus", "company_id", "barcodeImageUrl",
                              "minLevel", "quantity", "created_at", "updated_at", "history", "isActive",
                              "isDeactivated"}));
        // The raw text is searched because a QJsonValue comparison cannot tell 1200.0 from 1200.
        QVERIFY(written.toJson().contains(R"("unitPrice":1200.0,"purchasePrice":950.5,)"));
        // A cart line carries the product as it writes itself, then the quantity.
        const CartItem line{p, 3};
        // The comparison is on the exact text, so the cart line must embed the product with the
        // same key order and number forms as when it is written alone.
        QCOMPARE(line.toJson().toJson(), "{\"product\":" + written.toJson() + ",\"quantity\":3}");
        const QJsonObject j = written.toObject();
        QCOMPARE(j.value("id"), QJsonValue("0"));
        // An unset optional is written as null and its key stays, which is also why the key list
        // above has the full set for a half-filled product.
        QVERIFY(j.value("isActive").isNull());
        QCOMPARE(j.value("isDeactivated"), QJsonValue(false));
        QVERIFY(j.value("created_at").isNull());
        QVERIFY(j.value("updated_at").isNull());
        QVERIFY(j.value("company_id").isNull());
        QVERIFY(j.value("vendor").isNull());
        // An empty history is written as an empty list, not as null.
        QCOMPARE(j.value("history"), QJsonValue(QJsonArray()));
        // The local path is written unchanged; the base address is applied when a product is read,
        // not when it is written.
        QCOMPARE(j.value("images"), QJsonValue(QJsonArray{"/home/ada/garri.png"}));
        QCOMPARE(j.value("unitPrice"), QJsonValue(1200.0));
        QCOMPARE(j.value("purchasePrice"), QJsonValue(950.5));
        QCOMPARE(j.value("quantity"), QJsonValue(10));
    }

    void serverProductSurvivesARoundTrip() {
        // Mixes forms the reader has to bring into line: a numeric id, one price as a text and one
        // as a number, a flag sent as 0, and times with microseconds and with an offset.
        const QJsonObject server{
            {"id", 31},
            {"itemName", "Peak Milk 400g"},
            {"category", "Groceries"},
            {"images", QJsonArray{"https://cdn.test/peak.png"}},
            {"unitPrice", "3800.00"},
            {"purchasePrice", 2900},
            {"barcode", "6151234567890"},
            {"vendor", "Adeola Distributors"},
            {"description", "Tin"},
            {"productStatus", "Low Stock"},
            {"company_id", 1},
            {"barcodeImageUrl", QJsonValue()},
            {"minLevel", 5},
            {"quantity", 4},
            {"created_at", "2026-01-03T09:15:00.123456Z"},
            {"updated_at", "2026-01-04T10:00:00+01:00"},
            {"isActive", 0},
            {"history", QJsonArray{QJsonObject{{"action", "created"},
                                               {"quantityChanged", 4},
                                               {"finalQuantity", 4},
                                               {"timestamp", "2026-01-03T09:15:00.000Z"}}}},
        };
        const Product p = Product::fromJson(server, kBase);
        const QJsonObject written = p.toJson().toObject();
        // The microseconds .123456 are cut to the milliseconds .123.
        QCOMPARE(written.value("created_at"), QJsonValue("2026-01-03T09:15:00.123Z"));
        // 10:00 at one hour ahead of UTC is written as 09:00 with a Z.
        QCOMPARE(written.value("updated_at"), QJsonValue("2026-01-04T09:00:00.000Z"));
        QCOMPARE(written.value("isActive"), QJsonValue(false));
        // The server object has no `isDeactivated`; it is true because `isActive` was 0.
        QCOMPARE(written.value("isDeactivated"), QJsonValue(true));
        QCOMPARE(written.value("company_id"), QJsonValue(1));
        QCOMPARE(written.value("history").toArray().first().toObject().value("timestamp"),
                 QJsonValue("2026-01-03T09:15:00.000Z"));
        // Equality holds because the first read already settled the forms: times are in UTC with
        // milliseconds, and the image address is complete, so the base is not put in front on the
        // second read.
        QCOMPARE(Product::fromJson(written, kBase), p);
    }

    void localTimesAreWrittenWithoutZone() {
        Product p;
        // The last argument is 10 milliseconds, which must be written as .010 with its leading
        // zero. No zone is added, and the `dates` rows expect a time without a zone to be read as
        // local again.
        p.createdAt = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 10));
        QCOMPARE(p.toJson().toObject().value("created_at"), QJsonValue("2026-05-06T07:08:09.010"));
    }
};

}  // namespace tst_product

OVRA_TEST_MAIN(tst_product::TestProduct)
#include "tst_product.moc"

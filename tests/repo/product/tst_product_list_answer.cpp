/*
 * Checks that reading a product list answer straight from its bytes gives the same products as
 * parsing the whole body into a QJsonDocument first. Table rows supply the bodies: one table holds
 * answers that readUsual must accept, the other holds those it must decline, leaving read to
 * return the products or throw. The expected products come from a separate reading through
 * Product::fromJson, and expected failures are compared by their message. The last test feeds in a
 * 500-product answer produced by the local server in the same process.
 */
#include "dev_server.h"
#include "models/product.h"
#include "repo/product/product_list_answer.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace tst_product_list_answer {

using namespace Qt::Literals::StringLiterals;

namespace {
// Goes to every read context and to Product::fromJson alike, so a difference between two lists
// can't come from the base.
const QString kBase = u"http://shop.test:8080"_s;

// The argument is the inside of the list, without brackets, and is spliced in unchecked. A row can
// therefore pass several products separated by commas, or something that is no product at all,
// such as 5.
QByteArray answer(const QByteArray& products) { return R"({"status": "success", "data": [)" + products + "]}"; }

// The answer read the long way: QJsonDocument, then Product::fromJson for each element.
QList<Product> readThroughDocument(const QByteArray& body) {
    // Nothing fails here: a body that doesn't parse, or has no list under "data", gives an empty
    // list. The result is a fair reference only for bodies known to be valid, and "status" is not
    // looked at.
    const QJsonArray data = QJsonDocument::fromJson(body).object().value("data"_L1).toArray();
    QList<Product> out;
    for (const QJsonValue& v : data) out.append(Product::fromJson(v.toObject(), kBase));
    return out;
}

QString failureOf(int status, const QByteArray& body) {
    try {
        ProductReadContext context(kBase);
        ProductListAnswer::read(status, body, context);
    } catch (const AppError& e) {
        return e.message();
    }
    // Reached only when read didn't throw. No expected failure begins with this text, so a row
    // that should fail but reads is reported.
    return u"<read>"_s;
}

// Dates read "now" for missing history timestamps: compare everything else.
QList<Product> withoutStampsOfNow(QList<Product> products) {
    // The two readings happen at slightly different moments, so stamps within ten minutes of the
    // present, either way, are blanked on both sides. An invalid stamp is blanked too, because
    // secsTo returns 0 for it. Fixed dates in the rows stay and are compared.
    for (Product& p : products)
        for (HistoryRecord& h : p.history)
            if (qAbs(h.timestamp.secsTo(QDateTime::currentDateTime())) < 600) h.timestamp = QDateTime();
    return products;
}
}  // namespace

class TestProductListAnswer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Answers of the usual shape are read straight from the bytes, with exactly the products the
    // QJsonDocument reading gives.
    void usualAnswersReadAsThroughADocument_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << QByteArray(R"({"status":"success","data":[]})");
        QTest::newRow("empty product") << answer("{}");
        QTest::newRow("texts and numbers") << answer(R"({"id": 12, "itemName": "Rice 10kg", "category": "Groceries",)"
            R"( "unitPrice": "14500.00", "purchasePrice": 11310, "barcode": "6154000000",)"
            R"( "quantity": 5, "minLevel": "2", "company_id": "7", "isActive": 1})");
        // 123456789012345678 is above 2^53, so passing it through a double would change its last
        // digits; 0.3000000000000001 likewise shows up any rounding to fewer digits.
        QTest::newRow("numbers of every form") << answer(R"({"id": -4, "unitPrice": -12.5, "purchasePrice": 0.1,)"
            R"( "quantity": 123456789012345678, "minLevel": 3.5, "company_id": 0, "barcode": 12.75, "vendor": 0.3000000000000001})");
        QTest::newRow("flags and nulls") << answer(R"({"id": "a1", "itemName": null, "category": null, "isActive": false,)"
            R"( "barcode": null, "vendor": true, "description": false, "productStatus": null, "images": null, "history": null})");
        // Eight products, one form of the flag each; the last has no flag at all, which is a
        // different case from null.
        QTest::newRow("active flag texts") << answer(R"({"isActive": "TRUE"}, {"isActive": "1"}, {"isActive": "yes"},)"
            R"( {"isActive": 2}, {"isActive": 1.0}, {"isActive": 0}, {"isActive": null}, {})");
        QTest::newRow("escapes") << answer("{\"itemName\": \"Say \\\"hi\\\"\\\\ \\/ \\b\\f\\n\\r\\t\", "
                                           "\"category\": \"caf\\u00e9\", \"description\": \"tea \\ud83c\\udf75\", "
                                           "\"vendor\": \"\\u20a6 naira\"}");
        // The literal is split before "ay" because a hex escape takes in every hex digit that
        // follows: \x87a would be read as one value too large for a char.
        QTest::newRow("non-ASCII letters") << answer("{\"itemName\": \"\xc3\x89minc\xc3\xa9 \xe2\x82\xa6 \xf0\x9f\x8d\xb5\", \"category\": \"\xc3\x87" "ay\"}");
        // Four backslashes in the source are two in the JSON and one in the path that is read.
        QTest::newRow("images") << answer("{\"images\": [\"uploads\\\\products\\\\a.png\", \"/storage/b.png\", "
                                          "\"https://cdn.test/c.png\", \"   \", 5, null, true]}, {\"images\": []}, "
                                          "{\"images\": [\"uploads\\\\products\\\\a.png\"]}");
        QTest::newRow("history") << answer(R"({"history": [{"action": "created", "quantityChanged": 5,)"
            R"( "finalQuantity": 5, "timestamp": "2026-01-03T09:15:00.000000Z"}, {"action": "sold", "quantityChanged": -2,)"
            R"( "timestamp": "2026-01-04 10:00:00+01:00", "note": {"by": [1, 2]}}]})");
        QTest::newRow("history not a list") << answer(R"({"history": {"action": "x"}}, {"history": "none"})");
        QTest::newRow("dates") << answer(R"({"created_at": "2026-01-03", "updated_at": "2026-01-03T09:15:00+01:00"},)"
            R"( {"created_at": "not a date", "updated_at": 20260103}, {"created_at": "2026-01-03T09:15:00"})");
        QTest::newRow("barcode image keys") << answer(R"({"barcodeImage": "b.png"}, {"barcodeImageUrl": null,)"
            R"( "barcodeImage": "c.png"}, {"barcodeImageUrl": "u.png", "barcodeImage": "c.png"})");
        // Unknown members must be skipped to their own closing bracket, however deep, or the
        // members after them would be misread.
        QTest::newRow("unknown members of any kind") << answer(R"({"id": 1, "supplier": {"name": "A", "tags": [1,)"
            R"( {"deep": [true, null, "x\u0041"]}]}, "ratings": [], "meta": {}, "n": -0.5})");
        QTest::newRow("other members around") << QByteArray(R"( {"message": "ok", "meta": {"total": 2}, "data": [{"id": 1},)"
            R"( {"id": 2}], "status": "success", "links": [null]} )");
        QTest::newRow("status written with an escape") << QByteArray(R"({"status": "succ\u0065ss", "data": [{}]})");
        QTest::newRow("white space everywhere") << QByteArray("\r\n{ \"status\" :\t\"success\" ,\n\"data\" : [ { \"id\" : 3 ,"
                                                              " \"images\" : [ ] } ] }\n");
    }
    void usualAnswersReadAsThroughADocument() {
        QFETCH(QByteArray, body);
        ProductReadContext context(kBase);
        const auto usual = ProductListAnswer::readUsual(body, context);
        // Must come before the dereference below: an empty optional means the bytes were declined,
        // and QVERIFY2 leaves the function then.
        QVERIFY2(usual.has_value(), "read the long way");
        QCOMPARE(withoutStampsOfNow(*usual), withoutStampsOfNow(readThroughDocument(body)));
    }

    // Anything unusual is read through QJsonDocument: the same products, or the same failure.
    void unusualAnswersFallBack_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");  // empty when the products read
        QTest::newRow("exponent") << 200 << answer(R"({"id": 1, "unitPrice": 1.5e3})") << "";
        QTest::newRow("negative zero") << 200 << answer(R"({"id": -0, "quantity": -0.0})") << "";
        // With 21 digits the number doesn't fit in 64 bits, whose signed maximum has 19.
        QTest::newRow("long number") << 200 << answer(R"({"id": 123456789012345678901})") << "";
        QTest::newRow("escaped member name") << 200 << answer(R"({"item\u004eame": "Rice"})") << "";
        QTest::newRow("repeated member") << 200 << answer(R"({"itemName": "A", "itemName": "B"})") << "";
        QTest::newRow("repeated history member") << 200
            << answer(R"({"history": [{"action": "a", "action": "b", "quantityChanged": 1,)"
                      R"( "timestamp": "2026-01-07T14:05:00Z"}]})") << "";
        QTest::newRow("object where a text is read") << 200 << answer(R"({"id": {"n": 1}})") << "";
        QTest::newRow("list in the images") << 200 << answer(R"({"images": [["a.png"]]})") << "";
        QTest::newRow("escaped control character") << 200 << answer(R"({"itemName": "a\u0001b"})") << "";
        QTest::newRow("status not success") << 200 << QByteArray(R"({"status": "ok", "data": [], "message": "Fine"})") << "Fine";
        // The status comes last here, so products already read must not be handed out before the
        // rest of the body is seen.
        QTest::newRow("status after the data") << 200 << QByteArray(R"({"data": [{"id": 1}], "status": "failed"})")
                                               << "Failed to fetch products";
        QTest::newRow("no data") << 200 << QByteArray(R"({"status": "success"})") << "Failed to fetch products";
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"status": "success", "data": {"id": 1}})")
                                         << R"(Unexpected response format: "data" is not a list)";
        QTest::newRow("element not an object") << 200 << answer("5") << "Unexpected response format: a product is not an object";
        // One unreadable product fails the whole answer, including the good one before it.
        QTest::newRow("unreadable product") << 200 << answer(R"({"id": 1}, {"id": 2, "itemName": 7})")
                                            << R"(Unexpected response format: "itemName" of a product is not a text)";
        QTest::newRow("history entry without action") << 200 << answer(R"({"history": [{"quantityChanged": 1}]})")
            << R"(Unexpected response format: "action" of a history entry is not a text)";
        // Both faults are present, and the broken JSON is the one reported, although the
        // unreadable product comes first.
        QTest::newRow("unreadable product, then broken JSON") << 200
            << QByteArray(R"({"status": "success", "data": [{"itemName": 7}, {"id": ])") << "Invalid response from the server: ";
        QTest::newRow("cut short") << 200 << QByteArray(R"({"status": "success", "data": [{"id": 1})")
                                   << "Invalid response from the server: ";
        // \xc3 opens a two-byte sequence, but \x28 is no continuation byte.
        QTest::newRow("bad UTF-8") << 200 << answer("{\"itemName\": \"\xc3\x28\"}") << "Invalid response from the server: ";
        QTest::newRow("garbage after") << 200 << answer("{}") + "x" << "Invalid response from the server: ";
        QTest::newRow("refused") << 500 << QByteArray(R"({"message": "Database down"})") << "Database down";
        // The body alone is a good empty list; the 404 is what makes it fail.
        QTest::newRow("refused without message") << 404 << QByteArray(R"({"status": "success", "data": []})")
                                                 << "Failed to fetch products";
        QTest::newRow("not JSON") << 500 << QByteArray("<html>Server Error</html>") << "Invalid response from the server: ";
    }
    void unusualAnswersFallBack() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        ProductReadContext context(kBase);
        // readUsual isn't given the status, so it is checked for 200 only: the body of the 404 row
        // is one it would accept.
        if (status == 200) QVERIFY(!ProductListAnswer::readUsual(body, context));
        if (failure.isEmpty()) {
            // A fresh context, so that nothing left by the declined attempt above can affect this
            // reading.
            ProductReadContext again(kBase);
            QCOMPARE(ProductListAnswer::read(status, body, again), readThroughDocument(body));
        } else {
            // Compared by its beginning, because the rows for broken JSON give only the fixed
            // first part of the message.
            const QString got = failureOf(status, body);
            QVERIFY2(got.startsWith(failure), qPrintable(got));
        }
    }

    // The local server's own catalogue, the shape the client meets every day.
    void demoCatalogueReadsStraightFromTheBytes() {
        DemoState::Options options;
        options.largeCatalogue = true;
        options.largeCatalogueSize = 500;
        DevServer server(options);
        const QString token =
            server.withState([](DemoState& s) { return s.issueToken(s.userByEmail(DemoState::kAdminEmail)->id()); });
        DevRequest request;
        request.method = u"GET"_s;
        request.path = u"/api/products"_s;
        request.headers.insert(u"authorization"_s, u"Bearer "_s + token);
        const QByteArray body = server.handle(request).body;
        ProductReadContext context(kBase);
        const auto usual = ProductListAnswer::readUsual(body, context);
        QVERIFY(usual);
        QCOMPARE(usual->size(), 500);
        QCOMPARE(*usual, readThroughDocument(body));
        // Texts that repeat are shared, not copied.
        QVERIFY(usual->at(0).category.constData() == usual->at(60).category.constData());
    }
};

}  // namespace tst_product_list_answer

// The class name is qualified because the macro stands outside the namespace.
OVRA_TEST_GUILESS_MAIN(tst_product_list_answer::TestProductListAnswer)
#include "tst_product_list_answer.moc"

/*
 * Checks how an error answer is turned into text and how JSON key order survives reading and
 * writing. The cases feed hand-written bodies to ApiCall and OrderedJson directly, with no server
 * and nothing to await. Order needs its own handling because a plain QJsonObject sorts its keys,
 * so the first field error as the server wrote it can only be found in the raw text.
 */
#include "repo/api_call.h"
#include "support/test_main.h"
#include "utils/ordered_json.h"

#include <QtTest>

namespace tst_api_call {

// How a refused answer is read: "message", else the first entry of "errors" in the order the
// server wrote it, else the caller's own sentence.
class TestApiCall : public QObject {
    Q_OBJECT

private slots:
    void failureMessage_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message") << QByteArray(R"({"message":"Nope","errors":{"a":["x"]}})") << "Nope";
        // Blank text counts as no message. In sorted order barcode would come first, so "Name
        // taken." shows that the written order is used.
        QTest::newRow("blank message, errors in server order")
            << QByteArray(R"({"message":"  ","errors":{"itemName":["Name taken."],"barcode":["Bad code."]}})")
            << "Name taken.";
        // An empty list and an empty string are both passed over, so the search goes on from zeta
        // and alpha to mid.
        QTest::newRow("first field without a usable message")
            << QByteArray(R"({"errors":{"zeta":[],"alpha":[""],"mid":["Third."]}})") << "Third.";
        QTest::newRow("field error as a single text") << QByteArray(R"({"errors":{"b":"One.","a":"Two."}})") << "One.";
        QTest::newRow("message as a number") << QByteArray(R"({"message":404})") << "404";
        QTest::newRow("empty message, no errors") << QByteArray(R"({"message":""})") << "Fallback";
        QTest::newRow("null message") << QByteArray(R"({"message":null})") << "Fallback";
        QTest::newRow("list body") << QByteArray(R"([null])") << "Fallback";
        QTest::newRow("html") << QByteArray("<html>oops</html>") << "Fallback";
        QTest::newRow("empty body") << QByteArray() << "Fallback";
        QTest::newRow("keys with escapes keep their order")
            << QByteArray("{\"errors\":{\"z\\\"q\":[\"Quoted.\"],\"a\":[\"A.\"]}}") << "Quoted.";
    }
    void failureMessage() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ApiResponse response;
        response.status = 422;
        response.body = body;
        QCOMPARE(ApiCall::failureMessage(response, QStringLiteral("Fallback")), expected);
    }

    void fieldErrorsKeepTheServerOrder() {
        ApiResponse response;
        response.status = 422;
        // A null field is dropped, the number 3 becomes the text "3", and a bare string still
        // counts as a field. The "errors" inside "x" is not at the top level and must add nothing.
        response.body = R"({"errors": {"zip": ["Z1", "Z2"], "name": null, "age": [3], "city": "Lagos"}, "x": {"errors": 1}})";
        const FieldErrors errors = ApiCall::fieldErrors(response);
        QCOMPARE(errors.fields(), (QStringList{"zip", "age", "city"}));
        QCOMPARE(errors.value("zip"), (QStringList{"Z1", "Z2"}));
        QCOMPARE(errors.value("age"), QStringList{"3"});
        QCOMPARE(errors.first(), (QStringList{"Z1", "Z2"}));
    }

    void memberKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("nested values skipped")
            << QByteArray(R"({"a":{"errors":{"no":1}},"errors":{"b":[{"c":"\u007d"}],"a":"\u005d","x":{}}})")
            << QStringList{"b", "a", "x"};
        QTest::newRow("not an object") << QByteArray(R"({"errors":["b"]})") << QStringList{};
        QTest::newRow("missing") << QByteArray(R"({"message":"m"})") << QStringList{};
        // Text that breaks off gives no keys at all, not the "b" read before the break.
        QTest::newRow("broken text") << QByteArray("{\"errors\":{\"b\":") << QStringList{};
        QTest::newRow("unicode escape") << QByteArray(R"({"errors":{"\u00e9t\u00e9":1,"a":2}})")
                                        << QStringList{QString::fromUtf8("été"), "a"};
    }
    void memberKeys() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, keys);
        QCOMPARE(OrderedJson::memberKeys(json, u"errors"), keys);
    }

    void orderedObjectsNest() {
        OrderedJson::Object line{{"zeta", 1}, {"alpha", "a"}};
        OrderedJson::Object body{{"total", 10.5}, {"method", "Cash"}};
        // The second insert is chained on the result of the first, so insert must return the
        // object itself, or "product" would never reach body.
        body.insert("items", QList<OrderedJson::Object>{line, line}).insert("product", line);
        body.insert("total", 11);  // replaced in place
        // "total" keeps its first place and takes the new value 11; removing it and adding it
        // again would have moved it to the end.
        QCOMPARE(body.toJson(),
                 QByteArray(R"({"total":11,"method":"Cash","items":[{"zeta":1,"alpha":"a"},{"zeta":1,"alpha":"a"}],)"
                            R"("product":{"zeta":1,"alpha":"a"}})"));
        QCOMPARE(body.toObject().value("product").toObject().value("alpha").toString(), QStringLiteral("a"));
    }
};

}  // namespace tst_api_call

OVRA_TEST_GUILESS_MAIN(tst_api_call::TestApiCall)
#include "tst_api_call.moc"

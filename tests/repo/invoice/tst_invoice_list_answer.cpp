/*
 * Holds two readers of the invoice list answer against each other: one that goes through
 * QJsonDocument and serves as the reference, and one that works straight on the bytes and gives
 * nothing for shapes it does not take. Table rows supply whole bodies and say whether the byte
 * reader should take them; the combined read() must match the reference in invoices and in failure
 * text either way. As agreement alone would not show that values are right, another test checks
 * fixed values, and a last one feeds in the demo server's real answers.
 */
#include "dev_server.h"
#include "repo/invoice/invoice_list_answer.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_invoice_list_answer {

using namespace Qt::Literals::StringLiterals;

namespace {
// What the lines' product pictures are resolved against.
const QString kBase = u"http://shop.test:8080"_s;

// The status is fixed at 200, so differences between outcomes come from the body alone.
ApiResponse answer(const QByteArray& body) {
    ApiResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

// What a reading gave: the invoices, or the failure's sentence.
struct Outcome {
    // Stays empty after a failure, because outcomeOf() assigns it only once the reading has
    // returned.
    QList<Invoicemodel> invoices;
    QString failure;
    bool operator==(const Outcome&) const = default;
};

// Turns a thrown AppError into a value, so that two readings can be compared even when both fail.
// Other exception types are not caught and fail the test.
template <typename Read>
Outcome outcomeOf(const Read& read) {
    Outcome out;
    try {
        out.invoices = read();
    } catch (const AppError& e) {
        out.failure = e.message();
    }
    return out;
}

// Where two lists of invoices part, for the failure report.
QString firstDifference(const QList<Invoicemodel>& a, const QList<Invoicemodel>& b) {
    // Lists of different length are reported by their sizes alone, and the loop below can then
    // index both lists with the same bound.
    if (a.size() != b.size()) return u"%1 invoices against %2"_s.arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // Tested before the general case, so a difference in the lines is named as such instead of
        // being left to find in two full JSON texts.
        if (a[i].items != b[i].items) return u"the lines of invoice %1 (at %2)"_s.arg(a[i].id).arg(i);
        // The JSON text is inserted by the last arg() call. Inserted earlier, a percent sign with
        // a digit in a customer's name could be taken for a placeholder by the next call.
        return u"invoice %1 (at %2): %3"_s.arg(a[i].id).arg(i).arg(
            QString::fromUtf8(a[i].toJson().toJson() + " against " + b[i].toJson().toJson()));
    }
    return {};
}

// A line as the server writes it, with its product.
QByteArray line(int id, int productId, const QByteArray& price = "\"1500.00\"") {
    // The price goes in as raw JSON, so the default, with its own quotes, is a text and 1250.5 is
    // a number. Several rows cut or replace pieces of this output, so the id must stay the first
    // member and the spelling must stay without spaces.
    return "{\"id\":" + QByteArray::number(id) + ",\"company_id\":1,\"invoice_id\":12,\"product_id\":" +
           QByteArray::number(productId) + ",\"quantity\":2,\"unit_price\":" + price +
           ",\"created_at\":\"2024-05-01T09:30:00.000000Z\",\"updated_at\":\"2024-05-02T10:00:00.000000Z\","
           "\"product\":{\"id\":" + QByteArray::number(productId) +
           ",\"itemName\":\"Rice 5kg\",\"category\":\"Food\",\"images\":[\"products/rice.png\"],\"unitPrice\":\"1500.00\"}}";
}

// The argument is pasted in unchecked, so it may hold several invoices parted by commas, or an
// element that is no invoice at all.
QByteArray list(const QByteArray& invoices) { return "{\"status\":\"success\",\"data\":[" + invoices + "]}"; }

// The demo server's invoice list as its admin, in both companies.
QList<QByteArray> demoAnswers() {
    DevServer server;
    QList<QByteArray> bodies;
    for (const QString& email : {QString(DemoState::kAdminEmail), QString(DemoState::kOtherAdminEmail)}) {
        // The token is issued within the server's state, which takes the place of a login request.
        // Both emails must belong to users of that state, as the result of the lookup is
        // dereferenced at once.
        const QString token = server.withState([&](DemoState& s) { return s.issueToken(s.userByEmail(email)->id()); });
        DevRequest request;
        request.method = u"GET"_s;
        request.path = u"/api/invoice"_s;
        request.headers.insert(u"authorization"_s, u"Bearer "_s + token);
        // The request goes straight to handle(), and the body is kept as the server wrote it,
        // since the byte reader depends on the exact spelling.
        bodies.append(server.handle(request).body);
    }
    return bodies;
}
}  // namespace

class TestInvoiceListAnswer : public QObject {
    Q_OBJECT
private slots:
    // Every answer reads to the same invoices, or the same failure, as through QJsonDocument; the
    // byte reader takes the usual shapes itself and leaves every other to the document.
    void readsAsTheDocumentDoes_data() {
        QTest::addColumn<QByteArray>("body");
        // False covers two kinds of rows: bodies that the document reader still reads, and bodies
        // that fail. The byte reader reports neither as an error; it just returns no value.
        QTest::addColumn<bool>("usual");  // read straight from the bytes

        const QByteArray camel =
            R"({"id":12,"company_id":1,"customerName":"Amaka Obi","customerPhoneNumber":"+2348012345678",
                "customerEmail":"amaka@example.test","issueDate":"2024-05-01","dueDate":"2024-05-31",
                "amountPaid":400,"discountRate":0.05,"taxRate":0.075,"paymentStatus":"Part Payment",
                "totalAmount":900.5,"items":[)" + line(1, 7) + "," + line(2, 7) + "," + line(3, 8, "1250.5") + "]}";
        // Ids and amounts are texts here, one with blanks around it, and the due date and the
        // items are null. None of this may push the body off the fast way.
        const QByteArray snake =
            R"({"id":"13","companyId":"1","customer_name":"Tunde","customer_phone_number":"","customer_email":" ",
                "issue_date":"2024-06-01","due_date":null,"amount_paid":"250.50","discount_rate":"0",
                "tax_rate":" 0.1 ","payment_status":"paid","total_amount":"1000","items":null})";
        QTest::newRow("every camelCase key, lines sharing a product") << list(camel) << true;
        QTest::newRow("snake_case keys, amounts as texts") << list(snake) << true;
        QTest::newRow("the other spellings") << list(R"({"customerPhone":"1","customer_phone":"2","paidAmount":3,
            "paid_amount":4,"status":"cancelled","total":"12.5","customerEmail":"a&b@example.test"})") << true;
        QTest::newRow("the first present spelling wins")
            << list(R"({"customer_name":"Second","customerName":null,"amountPaid":null,"amount_paid":7,
                        "paymentStatus":"  ","status":"paid","totalAmount":"x","total":9})") << true;
        QTest::newRow("numbers, flags and texts in each other's place")
            << list(R"({"id":12.9,"company_id":" 4 ","customerName":42,"customerEmail":true,"amountPaid":"abc",
                        "taxRate":false,"discountRate":-0.5,"paymentStatus":2,"issueDate":1.5,"dueDate":"05/31/2024"})")
            << true;
        // The id has 18 digits, the longest taken from the bytes in this table; the 19-digit row
        // further down goes to the document, although that number would still fit in 64 bits. In
        // the same way a fraction of 16 digits is taken here and one of 20 is not.
        QTest::newRow("whole numbers at the edges")
            << list(R"({"id":999999999999999999,"company_id":-12345678901234567,"amountPaid":0.1234567890123456,
                        "items":[{"id":1.0,"company_id":1,"invoice_id":2,"product_id":3,"quantity":4.0,
                        "unit_price":0,"created_at":"2024-05-01","updated_at":"2024-05-01 10:00:00",
                        "product":{"id":"3","itemName":"Oil","category":"Food","images":[]}}]})") << true;
        QTest::newRow("escaped texts")
            << list("{\"customerName\":\"A \\\"quoted\\\" \\\\ name\\/\\b\\f\\n\\r\\t\","
                    "\"customerEmail\":\"\\u00e9\\u4e2d\\ud83d\\ude00\"}")
            << true;
        QTest::newRow("unicode as it is") << list(R"({"customerName":"Ọláṣeùn 日本 😀","dueDate":"٢٠٢٤"})") << true;
        // mid(1) drops the line's opening brace, so its members continue the object that begins
        // with the unknown "note". Unknown members are thus met at the top level, in an invoice
        // and in a line.
        QTest::newRow("unknown members, nested")
            << ("{\"message\":{\"a\":[1,{\"b\":null}]},\"data\":[" +
                QByteArray(R"({"extra":[[],{}],"id":5,"items":[{"note":{"x":[1,2]},)") + line(9, 7).mid(1) + "]}],\"z\":-1.5}")
            << true;
        QTest::newRow("spaces everywhere")
            << QByteArray(" \n{ \"data\" : [ { \"id\" : 1 , \"items\" : [ ] } , { } ] , \"status\" : \"success\" }\r\n\t")
            << true;
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << true;
        QTest::newRow("an empty object") << QByteArray("{}") << true;
        QTest::newRow("an empty invoice") << list("{}") << true;
        // The product's repeated id sends just that product to the document, so the body as a
        // whole still counts as usual. A repeated id in the invoice itself, as in a row below,
        // does not.
        QTest::newRow("a product written unusually, read by the document")
            << list(R"({"items":[{"id":1,"company_id":1,"invoice_id":1,"product_id":1,"quantity":1,"unit_price":1,
                        "created_at":"2024-05-01","updated_at":"2024-05-01","product":{"id":1,"id":2,"itemName":"x","category":"y"}}]})")
            << true;

        // Forms the byte reader leaves to the document, read the same all the same.
        QTest::newRow("an exponent") << list(R"({"id":1,"amountPaid":1e3})") << false;
        QTest::newRow("a member twice") << list(R"({"id":1,"id":2})") << false;
        QTest::newRow("data twice") << QByteArray(R"({"data":[{"id":1}],"data":[{"id":2}]})") << false;
        // The escape stands for the letter N, so the member is customerName once decoded. A reader
        // that compared the raw bytes would miss it, so the body goes to the document.
        QTest::newRow("an escaped member name") << list("{\"customer\\u004eame\":\"Escaped\"}") << false;
        QTest::newRow("a list where a text is read") << list(R"({"customerName":["a",1],"dueDate":{"d":1}})") << false;
        QTest::newRow("a 19-digit id") << list(R"({"id":1234567890123456789})") << false;
        QTest::newRow("a long fraction") << list(R"({"amountPaid":0.12345678901234567891})") << false;
        QTest::newRow("negative zero") << list(R"({"id":-0,"amountPaid":-0})") << false;
        // Forty nested lists are too deep for the byte reader, while the shallow unknown members
        // of an earlier row are skipped by it.
        QTest::newRow("deep nesting in an unknown member")
            << list("{\"deep\":" + QByteArray(40, '[') + QByteArray(40, ']') + ",\"id\":3}") << false;

        // Failures, with the sentence they have always had.
        QTest::newRow("items an object") << list(R"({"id":1,"items":{"id":1}})") << false;
        QTest::newRow("a line not an object") << list(R"({"items":[1]})") << false;
        // A text is accepted as the id of an invoice or of a product, as rows above show, but not
        // as the id of a line. The replacement finds its place because line() writes the id first.
        QTest::newRow("a line with a text id") << list(R"({"items":[)" + line(1, 7).replace("{\"id\":1,", "{\"id\":\"1\",") + "]}")
                                               << false;
        QTest::newRow("a line without a product")
            << list(R"({"items":[{"id":1,"company_id":1,"invoice_id":1,"product_id":1,"quantity":1,"unit_price":1,
                        "created_at":"2024-05-01","updated_at":"2024-05-01"}]})") << false;
        QTest::newRow("a line whose product cannot be read")
            << list("{\"items\":[" + line(1, 7).replace("\"itemName\":\"Rice 5kg\"", "\"itemName\":5") + "]}") << false;
        // The searched text occurs only in updated_at, so created_at stays readable and the
        // failure comes from this one field.
        QTest::newRow("a line with a bad date") << list("{\"items\":[" + line(1, 7).replace("2024-05-02T10", "yesterday") + "]}")
                                                << false;
        // The first element is a good invoice; the second one spoils the whole answer instead of
        // being left out.
        QTest::newRow("an invoice not an object") << list(R"({"id":1},"x")") << false;
        QTest::newRow("data an object") << QByteArray(R"({"data":{"id":1}})") << false;
        QTest::newRow("data a text") << QByteArray(R"({"data":"none"})") << false;
        QTest::newRow("a list body") << QByteArray(R"([{"id":1}])") << false;
        QTest::newRow("trailing bytes") << QByteArray(R"({"data":[]} x)") << false;
        QTest::newRow("cut short") << QByteArray(R"({"data":[{"id":1})") << false;
        QTest::newRow("HTML") << QByteArray("<html>oops</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("a lone surrogate") << list("{\"customerName\":\"\\ud800\"}") << false;
        // The byte C3 must be followed by a continuation byte, which 28 is not, and FF never
        // occurs in UTF-8.
        QTest::newRow("bytes that are not UTF-8") << list("{\"customerName\":\"\xC3\x28\xFF\"}") << false;
        // A hex escape in C++ takes in all hex digits that follow, so the letter after it has to
        // be one like z; a "b" there would become part of the number.
        QTest::newRow("a control character in a text") << list("{\"customerName\":\"a\x01z\"}") << false;
    }
    void readsAsTheDocumentDoes() {
        QFETCH(QByteArray, body);
        QFETCH(bool, usual);
        // The rows hold no expected values: whatever the document reader gives or throws for the
        // body is what the other readers are measured by.
        const Outcome reference = outcomeOf([&] { return InvoiceListAnswer::readThroughDocument(answer(body), kBase); });
        const Outcome got = outcomeOf([&] { return InvoiceListAnswer::read(answer(body), kBase); });
        // Compared before the invoices, so that a reading that failed on one side shows its
        // sentence instead of a difference in size.
        QCOMPARE(got.failure, reference.failure);
        QVERIFY2(got.invoices == reference.invoices, qPrintable(firstDifference(got.invoices, reference.invoices)));

        // Asked directly as well, because equal results from read() would not tell which way the
        // body was read.
        const auto fast = InvoiceListAnswer::readUsual(body, kBase);
        // Checked in both directions: a usual shape that is no longer taken is a failure of the
        // test, and so is an odd shape that suddenly is.
        QCOMPARE(fast.has_value(), usual);
        if (fast) QVERIFY2(*fast == reference.invoices, qPrintable(firstDifference(*fast, reference.invoices)));
    }

    // What the rows above stand for: a text's escapes, a product, a text number really read.
    void readsTheUsualAnswerFully() {
        // Both lines carry product 7, and the checks below look at the second one, where a product
        // met before must be as complete as at its first appearance.
        const QByteArray body = list("{\"id\":12,\"customer_name\":\"A \\\"B\\\" \\u00e9\",\"amount_paid\":\"250.50\",\"items\":[" +
                                     line(1, 7) + "," + line(2, 7) + "]}");
        const auto invoices = InvoiceListAnswer::readUsual(body, kBase);
        QVERIFY(invoices);
        QCOMPARE(invoices->size(), 1);
        const Invoicemodel& invoice = invoices->first();
        QCOMPARE(invoice.customerName, u"A \"B\" é"_s);
        QCOMPARE(invoice.amountPaid, 250.5);
        QCOMPARE(invoice.items.size(), 2);
        QCOMPARE(invoice.items[1].product.itemName, u"Rice 5kg"_s);
        // The server sends a relative path, and the base address is put before it with a slash
        // between.
        QCOMPARE(invoice.items[1].product.images, QStringList{kBase + u"/products/rice.png"_s});
        QCOMPARE(invoice.items[1].unitPrice, 1500.0);
        QCOMPARE(invoice.items[1].updatedAt, QDateTime(QDate(2024, 5, 2), QTime(10, 0), Qt::UTC));
        // Two lines of quantity 2 at 1500 each: 2 × 2 × 1500 = 6000.
        QCOMPARE(invoice.subtotal(), 6000.0);
    }

    // The local server's own answers, in every key form it seeds, take the fast way.
    void theServersAnswersAreUsual() {
        for (const QByteArray& body : demoAnswers()) {
            const auto fast = InvoiceListAnswer::readUsual(body, kBase);
            QVERIFY(fast);
            // Without a lower bound, two empty lists would agree and the comparison below would
            // prove nothing.
            QVERIFY(fast->size() >= 5);
            const QList<Invoicemodel> reference = InvoiceListAnswer::readThroughDocument(answer(body), kBase);
            QVERIFY2(*fast == reference, qPrintable(firstDifference(*fast, reference)));
        }
    }
};

}  // namespace tst_invoice_list_answer

OVRA_TEST_GUILESS_MAIN(tst_invoice_list_answer::TestInvoiceListAnswer)
#include "tst_invoice_list_answer.moc"

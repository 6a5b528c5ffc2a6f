/*
 * Checks how an invoice is read from JSON, how its sums and payment status are worked out and how
 * it is written back. Reading accepts several spellings of a key and odd values, but lines of the
 * wrong shape raise AppError. The sums come from the lines unless a total was sent, and the status
 * depends on that total, the amount paid, the due date, the stored status and the day. The tables
 * run through QtTest's _data slots, and the moc include at the end serves the Q_OBJECT class
 * defined here.
 */
#include "models/invoice/invoicemodel.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

// Lets QtTest carry an Invoicemodel in a table column, as paymentStatus_data does. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Invoicemodel)

namespace tst_invoicemodel {

using namespace Qt::Literals::StringLiterals;

namespace {
// What the lines' product pictures are resolved against.
const QString kBase = u"http://shop.test:8080"_s;

// Broken JSON or a top-level array gives an empty object and no error, so a typing slip in a row
// shows up as default values.
QJsonObject parse(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// A field of the record as text, so one table covers every field.
QString field(const Invoicemodel& i, const QString& name) {
    // Fifteen significant digits in the short form drop trailing zeros and binary noise: 250.50
    // reads "250.5" and 0.1 reads "0.1".
    auto number = [](double d) { return QString::number(d, 'g', 15); };
    if (name == "id"_L1) return QString::number(i.id);
    if (name == "companyId"_L1) return QString::number(i.companyId);
    if (name == "customerName"_L1) return i.customerName;
    if (name == "customerPhoneNumber"_L1) return i.customerPhoneNumber;
    if (name == "customerEmail"_L1) return i.customerEmail;
    if (name == "issueDate"_L1) return i.issueDate;
    if (name == "dueDate"_L1) return i.dueDate;
    if (name == "amountPaid"_L1) return number(i.amountPaid);
    if (name == "discountRate"_L1) return number(i.discountRate);
    if (name == "taxRate"_L1) return number(i.taxRate);
    // A missing status gets its own mark, so it cannot be taken for an empty text.
    if (name == "status"_L1) return i.status.value_or(u"<none>"_s);
    if (name == "totalAmount"_L1) return i.totalAmount ? number(*i.totalAmount) : u"<none>"_s;
    // A misspelt field name in a row gives "?" and so fails the comparison. A new field needs a
    // branch above before a row can name it.
    return u"?"_s;
}

// A complete invoice line in the server's key style. The unit price is a QJsonValue so that a test
// can send it as a number or as text.
QJsonObject lineJson(qint64 quantity, const QJsonValue& unitPrice) {
    return QJsonObject{{u"id"_s, 1},
                       {u"company_id"_s, 1},
                       {u"invoice_id"_s, 1},
                       {u"product_id"_s, 1},
                       {u"quantity"_s, quantity},
                       {u"unit_price"_s, unitPrice},
                       {u"created_at"_s, u"2024-05-01T09:30:00Z"_s},
                       {u"updated_at"_s, u"2024-05-01T09:30:00Z"_s},
                       {u"product"_s, QJsonObject{{u"id"_s, 1}, {u"itemName"_s, u"Rice"_s}}}};
}

// The total is set as if the server had sent it, so the status tests need no lines. An empty
// status text leaves the field unset, which is not the same as a stored blank.
Invoicemodel withAmounts(double total, double paid, const QString& due = {}, const QString& status = {}) {
    Invoicemodel i;
    i.totalAmount = total;
    i.amountPaid = paid;
    i.dueDate = due;
    if (!status.isEmpty()) i.status = status;
    return i;
}
}  // namespace

class TestInvoicemodel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every spelling of every field, which one wins, and the fallbacks for odd values.
    void readsEveryKeyForm_data() {
        // The field column holds the member name that field() looks up, not the JSON key, so
        // several spellings can share one expected member.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("id") << QByteArray(R"({"id":12})") << "id" << "12";
        // The fraction is dropped, not rounded: 12.9 gives 12 and not 13.
        QTest::newRow("id with a fraction is cut") << QByteArray(R"({"id":12.9})") << "id" << "12";
        // Cutting goes towards zero, so -3.7 gives -3; rounding down would give -4.
        QTest::newRow("negative id cut towards zero") << QByteArray(R"({"id":-3.7})") << "id" << "-3";
        QTest::newRow("id as a text") << QByteArray(R"({"id":"12"})") << "id" << "12";
        // A text must be a number as a whole. The leading 12 is not used, and the id falls back to
        // 0.
        QTest::newRow("id text not a number") << QByteArray(R"({"id":"12a"})") << "id" << "0";
        QTest::newRow("no id") << QByteArray(R"({})") << "id" << "0";
        QTest::newRow("company_id") << QByteArray(R"({"company_id":4})") << "companyId" << "4";
        QTest::newRow("companyId") << QByteArray(R"({"companyId":"5"})") << "companyId" << "5";
        // Here the underscore spelling wins, while for the customer name, the amount paid and the
        // total the camel-case one does.
        QTest::newRow("company_id wins") << QByteArray(R"({"companyId":5,"company_id":4})") << "companyId" << "4";
        // A null counts as absent, so the next spelling is tried and the search does not stop at
        // 0.
        QTest::newRow("null company_id falls through")
            << QByteArray(R"({"company_id":null,"companyId":5})") << "companyId" << "5";

        QTest::newRow("customerName") << QByteArray(R"({"customerName":"Ada"})") << "customerName" << "Ada";
        QTest::newRow("customer_name") << QByteArray(R"({"customer_name":"Ada"})") << "customerName" << "Ada";
        QTest::newRow("customerName wins")
            << QByteArray(R"({"customer_name":"B","customerName":"A"})") << "customerName" << "A";
        // A number where text is expected is turned into its text and not dropped.
        QTest::newRow("name as a number") << QByteArray(R"({"customerName":42})") << "customerName" << "42";
        // This row and the next two fix the order among the four phone keys: customerPhoneNumber,
        // customer_phone_number, customerPhone, customer_phone. Each gives a preferred key
        // together with a later one.
        QTest::newRow("customerPhoneNumber")
            << QByteArray(R"({"customerPhoneNumber":"080","customer_phone":"1"})") << "customerPhoneNumber" << "080";
        QTest::newRow("customer_phone_number")
            << QByteArray(R"({"customer_phone_number":"081","customerPhone":"1"})") << "customerPhoneNumber" << "081";
        QTest::newRow("customerPhone")
            << QByteArray(R"({"customerPhone":"082","customer_phone":"1"})") << "customerPhoneNumber" << "082";
        QTest::newRow("customer_phone") << QByteArray(R"({"customer_phone":"083"})") << "customerPhoneNumber" << "083";
        QTest::newRow("empty phone is kept") << QByteArray(R"({"customerPhoneNumber":""})") << "customerPhoneNumber" << "";
        QTest::newRow("customerEmail") << QByteArray(R"({"customerEmail":"a@b.c"})") << "customerEmail" << "a@b.c";
        QTest::newRow("customer_email") << QByteArray(R"({"customer_email":"s&o@b.c"})") << "customerEmail" << "s&o@b.c";
        QTest::newRow("issueDate") << QByteArray(R"({"issueDate":"2024-05-01"})") << "issueDate" << "2024-05-01";
        // Dates are kept as the text that was sent, with time and zone; they are interpreted
        // later, when the status is worked out.
        QTest::newRow("issue_date as sent")
            << QByteArray(R"({"issue_date":"2024-03-05T10:20:00Z"})") << "issueDate" << "2024-03-05T10:20:00Z";
        QTest::newRow("dueDate") << QByteArray(R"({"dueDate":"2024-05-31"})") << "dueDate" << "2024-05-31";
        QTest::newRow("due_date") << QByteArray(R"({"due_date":"05/31/2024"})") << "dueDate" << "05/31/2024";

        QTest::newRow("amountPaid") << QByteArray(R"({"amountPaid":400})") << "amountPaid" << "400";
        QTest::newRow("paidAmount whole") << QByteArray(R"({"paidAmount":500})") << "amountPaid" << "500";
        QTest::newRow("paid_amount") << QByteArray(R"({"paid_amount":"75.25"})") << "amountPaid" << "75.25";
        QTest::newRow("amount_paid as a text") << QByteArray(R"({"amount_paid":"250.50"})") << "amountPaid" << "250.5";
        QTest::newRow("amountPaid wins")
            << QByteArray(R"({"amount_paid":1,"paidAmount":2,"amountPaid":3})") << "amountPaid" << "3";
        // An unreadable amount paid becomes 0, unlike an unreadable total, which stays unset.
        QTest::newRow("amount not a number") << QByteArray(R"({"amountPaid":"n/a"})") << "amountPaid" << "0";
        // A flag is not a number, so true gives 0 and not 1.
        QTest::newRow("amount a flag") << QByteArray(R"({"amountPaid":true})") << "amountPaid" << "0";
        QTest::newRow("discountRate") << QByteArray(R"({"discountRate":0.05})") << "discountRate" << "0.05";
        QTest::newRow("discount_rate") << QByteArray(R"({"discount_rate":"0.1"})") << "discountRate" << "0.1";
        QTest::newRow("taxRate") << QByteArray(R"({"taxRate":0.075})") << "taxRate" << "0.075";
        QTest::newRow("tax_rate") << QByteArray(R"({"tax_rate":"0.2"})") << "taxRate" << "0.2";

        // Blanks around the status are removed on reading, so the stored value is the bare word.
        QTest::newRow("paymentStatus") << QByteArray(R"({"paymentStatus":" paid "})") << "status" << "paid";
        QTest::newRow("payment_status") << QByteArray(R"({"payment_status":"partial"})") << "status" << "partial";
        QTest::newRow("status") << QByteArray(R"({"status":"cancelled"})") << "status" << "cancelled";
        QTest::newRow("paymentStatus wins")
            << QByteArray(R"({"status":"cancelled","paymentStatus":"unpaid"})") << "status" << "unpaid";
        // A status of blanks is trimmed to nothing and then counts as none.
        QTest::newRow("blank status is none") << QByteArray(R"({"status":"   "})") << "status" << "<none>";
        QTest::newRow("totalAmount") << QByteArray(R"({"totalAmount":900})") << "totalAmount" << "900";
        QTest::newRow("total_amount as a text") << QByteArray(R"({"total_amount":"1000.00"})") << "totalAmount" << "1000";
        QTest::newRow("total") << QByteArray(R"({"total":150})") << "totalAmount" << "150";
        QTest::newRow("totalAmount wins") << QByteArray(R"({"total":1,"totalAmount":2})") << "totalAmount" << "2";
        // The total must stay unset and not become 0, because a total of 0 would win over the sum
        // of the lines.
        QTest::newRow("unreadable total is none") << QByteArray(R"({"totalAmount":"soon"})") << "totalAmount" << "<none>";
        QTest::newRow("null total is none") << QByteArray(R"({"totalAmount":null})") << "totalAmount" << "<none>";
    }
    void readsEveryKeyForm() {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // The fetched variable called field hides the helper function of the same name, so the
        // call needs the namespace in front.
        QCOMPARE(tst_invoicemodel::field(Invoicemodel::fromJson(parse(json), kBase), field), expected);
    }

    // Scalar fields fall back to defaults, but lines do not: a wrong list or a wrong line refuses
    // the whole invoice, since dropping lines would change the sums unnoticed.
    void refusesBadLines_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("items an object") << QByteArray(R"({"items":{}})");
        QTest::newRow("items a text") << QByteArray(R"({"items":"none"})");
        QTest::newRow("a line that is not an object") << QByteArray(R"({"items":[3]})");
        // A quantity sent as text is refused, while totals_data shows that a unit price sent as
        // text is accepted.
        QTest::newRow("a line with a text quantity")
            << QByteArray(R"({"items":[{"id":1,"company_id":1,"invoice_id":1,"product_id":1,"quantity":"2",)"
                          R"("unit_price":1,"created_at":"2024-01-01","updated_at":"2024-01-01","product":{}}]})");
    }
    void refusesBadLines() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(AppError, Invoicemodel::fromJson(parse(json), kBase));
        // A good invoice stands before the bad one, so this proves that one bad entry refuses the
        // whole list and is not skipped.
        QVERIFY_THROWS_EXCEPTION(AppError, Invoicemodel::listFromJson(QJsonArray{parse(R"({"id":1})"), parse(json)}, kBase));
    }

    // A null list means no lines, in contrast to the object and the text above, which are refused.
    // With no lines and no total sent, the total is 0.
    void nullItemsIsNoLines() {
        const Invoicemodel i = Invoicemodel::fromJson(parse(R"({"items":null})"), kBase);
        QVERIFY(i.items.isEmpty());
        QCOMPARE(i.total(), 0.0);
    }

    // Sums from the lines; the server's total wins over them when it sent one.
    void totals_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("total");
        // 2 × 50 + 1 × 100 = 200, with the second price as text to show that it enters the sum as
        // a number.
        const QJsonArray lines{lineJson(2, 50), lineJson(1, u"100"_s)};
        // Both rates are fractions applied to the subtotal: tax 200 × 0.1 = 20, discount 200 ×
        // 0.05 = 10, total 200 + 20 - 10 = 210. The discount is not taken from the taxed amount,
        // which would give 11.
        QTest::newRow("tax and discount")
            << QJsonObject{{u"items"_s, lines}, {u"taxRate"_s, 0.1}, {u"discountRate"_s, 0.05}} << 200.0 << 20.0 << 10.0
            << 210.0;
        // The sent 150 replaces the result of total() alone; subtotal, tax and discount still come
        // from the lines, so the four need not add up.
        QTest::newRow("the server's total wins")
            << QJsonObject{{u"items"_s, lines}, {u"taxRate"_s, 0.1}, {u"discountRate"_s, 0.05}, {u"total"_s, 150}}
            << 200.0 << 20.0 << 10.0 << 150.0;
        // What counts is whether a total was sent, not whether it is above 0, so the lines' 200 is
        // not used.
        QTest::newRow("a server total of zero still wins")
            << QJsonObject{{u"items"_s, lines}, {u"totalAmount"_s, 0}} << 200.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("no lines") << QJsonObject{{u"taxRate"_s, 0.1}} << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void totals() {
        QFETCH(QJsonObject, json);
        QFETCH(double, subtotal);
        QFETCH(double, tax);
        QFETCH(double, discount);
        QFETCH(double, total);
        const Invoicemodel i = Invoicemodel::fromJson(json, kBase);
        QCOMPARE(i.subtotal(), subtotal);
        QCOMPARE(i.tax(), tax);
        QCOMPARE(i.discount(), discount);
        QCOMPARE(i.total(), total);
    }

    // The status at its edges, on a fixed day: 15 June 2025.
    void paymentStatus_data() {
        QTest::addColumn<Invoicemodel>("invoice");
        QTest::addColumn<QString>("expected");
        // These names are relative to the 15 June 2025 that paymentStatus() passes in, not to the
        // day of the run.
        const QString yesterday = u"2025-06-14"_s, today = u"2025-06-15"_s, tomorrow = u"2025-06-16"_s;
        // The due date has passed here, yet a paid invoice is not overdue: payment is looked at
        // before the date.
        QTest::newRow("fully paid") << withAmounts(100, 100, yesterday) << "Paid";
        QTest::newRow("overpaid") << withAmounts(100, 120, yesterday) << "Paid";
        // 0.005 is still owed and counts as paid, while the 0.02 of the next row does not. The
        // tolerance therefore lies between these two and absorbs less than a kobo in this case.
        QTest::newRow("99.995 of 100") << withAmounts(100, 99.995, yesterday) << "Paid";
        QTest::newRow("99.98 of 100") << withAmounts(100, 99.98, yesterday) << "Part Payment";
        // Any real part payment takes precedence over a missed date, here by more than a year.
        QTest::newRow("part paid and late is never overdue") << withAmounts(900, 400, u"2024-05-31"_s) << "Part Payment";
        QTest::newRow("nothing paid, due yesterday") << withAmounts(100, 0, yesterday) << "Overdue";
        // An invoice is overdue on its due day already, not from the day after.
        QTest::newRow("nothing paid, due today") << withAmounts(100, 0, today) << "Overdue";
        QTest::newRow("nothing paid, due tomorrow") << withAmounts(100, 0, tomorrow) << "Unpaid";
        QTest::newRow("nothing paid, no due date") << withAmounts(100, 0) << "Unpaid";
        // A date that cannot be read is treated like no date, so the invoice cannot become
        // overdue.
        QTest::newRow("nothing paid, unreadable due date") << withAmounts(100, 0, u"end of June"_s) << "Unpaid";
        // The text has the right form, but 30 February does not exist; it must not roll over into
        // March, which would make it overdue.
        QTest::newRow("impossible due date") << withAmounts(100, 0, u"2025-02-30"_s) << "Unpaid";
        // The slash form is month, then day. With 28 in second place it can be read in no other
        // way.
        QTest::newRow("due date month first, past") << withAmounts(100, 0, u"02/28/2025"_s) << "Overdue";
        QTest::newRow("due date with blanks") << withAmounts(100, 0, u" 2025-06-14 "_s) << "Overdue";
        QTest::newRow("due date-time yesterday") << withAmounts(100, 0, u"2025-06-14T12:00:00"_s) << "Overdue";
        // This row and the next show that the time of day is ignored: midnight and 23:59 on the
        // due day both give "Overdue".
        QTest::newRow("due date-time today") << withAmounts(100, 0, u"2025-06-15T00:00:00"_s) << "Overdue";
        QTest::newRow("due date-time late today") << withAmounts(100, 0, u"2025-06-15T23:59:00"_s) << "Overdue";
        QTest::newRow("due date month first, today") << withAmounts(100, 0, u"06/15/2025"_s) << "Overdue";
        QTest::newRow("due date month first, tomorrow") << withAmounts(100, 0, u"06/16/2025"_s) << "Unpaid";
        // A negative amount must not count as a part payment, so the due date decides.
        QTest::newRow("negative paid counts as nothing") << withAmounts(100, -5, yesterday) << "Overdue";
        // A stored "paid" wins although nothing was paid, and it is matched without regard to case
        // or blanks.
        QTest::newRow("stored paid, nothing paid") << withAmounts(100, 0, yesterday, u" PAID "_s) << "Paid";
        // Cancelled is stronger still: it holds even when the full amount has been paid.
        QTest::newRow("stored cancelled") << withAmounts(100, 100, yesterday, u"cancelled"_s) << "Cancelled";
        QTest::newRow("stored canceled") << withAmounts(100, 0, yesterday, u"Canceled"_s) << "Cancelled";
        // A stored "unpaid" is not relied on; the amounts show that the invoice is paid.
        QTest::newRow("stored unpaid, fully paid") << withAmounts(100, 100, tomorrow, u"unpaid"_s) << "Paid";
        // A stored "overdue" does not count either, because the date says that payment is not due
        // yet.
        QTest::newRow("stored overdue, not due yet") << withAmounts(100, 0, tomorrow, u"overdue"_s) << "Unpaid";
    }
    void paymentStatus() {
        QFETCH(Invoicemodel, invoice);
        QFETCH(QString, expected);
        // The day is handed in, so the table gives the same results whenever it runs.
        QCOMPARE(invoice.paymentStatusOn(QDate(2025, 6, 15)), expected);
    }

    void statusFollowsTheClock() {
        // The same invoice, read today: due tomorrow is not yet overdue, due today already is.
        Invoicemodel i = withAmounts(100, 0, QDate::currentDate().addDays(1).toString(Qt::ISODate));
        // paymentStatus() takes the current day itself, so the due dates here are built from today
        // and not written out.
        QCOMPARE(i.paymentStatus(), u"Unpaid"_s);
        i.dueDate = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(i.paymentStatus(), u"Overdue"_s);
    }

    void writesItsKeys() {
        // The input has underscore keys, an amount as text, and a status and total that the
        // written form should leave out.
        Invoicemodel i = Invoicemodel::fromJson(parse(R"({"id":7,"company_id":2,"customer_name":"Ada","amount_paid":"10",)"
                                                      R"("status":"paid","totalAmount":99})"), kBase);
        i.items.append(ItemModel::fromJson(lineJson(2, 5), kBase));
        const OrderedJson::Object json = i.toJson();
        // The lists are compared in order, so moving a key in toJson fails here as well. Neither
        // the status nor the total appears, although both are set.
        QCOMPARE(json.keys(), (QStringList{u"id"_s, u"company_id"_s, u"customerName"_s, u"customerPhoneNumber"_s,
                                           u"customerEmail"_s, u"issueDate"_s, u"dueDate"_s, u"items"_s, u"amountPaid"_s,
                                           u"discountRate"_s, u"taxRate"_s}));
        // A QJsonObject does not keep the order of insertion, so the order had to be checked on
        // the ordered object first.
        const QJsonObject back = json.toObject();
        QCOMPARE(back.value(u"amountPaid"_s).toDouble(), 10.0);
        QCOMPARE(back.value(u"items"_s).toArray().size(), 1);
        const Invoicemodel again = Invoicemodel::fromJson(back, kBase);
        QCOMPARE(again.customerName, u"Ada"_s);
        // The line went through writing and reading intact: 2 × 5 = 10.
        QCOMPARE(again.subtotal(), 10.0);
        // With neither the status nor the total written, a reread invoice has none. Its total then
        // comes from the lines, not from the 99 that was sent.
        QVERIFY(!again.status);
        QVERIFY(!again.totalAmount);
    }
};

}  // namespace tst_invoicemodel

OVRA_TEST_GUILESS_MAIN(tst_invoicemodel::TestInvoicemodel)
#include "tst_invoicemodel.moc"

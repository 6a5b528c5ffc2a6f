/*
 * Checks the client side of creating an invoice: the bytes sent, how the server's answer is read,
 * and what stops the call before anything is sent. The tests on the network path build a TestEnv
 * with a development server, sign a user in, run addInvoice to its end and then look into the
 * server's request log. The table tests fold the ending into one text through outcome(), so a row
 * can name a created id, an uncertain result or an error sentence in the same column. Date reading
 * and body building are tested through static functions, without session or server.
 */
#include "dev_server.h"
#include "platform/registry.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_repository.h"
#include "repo/unread_write_answer.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_add_invoice_repository {

using namespace Qt::Literals::StringLiterals;

namespace {
// A marker that outcome() puts before the new invoice's id, so that a row for id 41 expects this
// text followed by 41 and cannot match an error sentence by accident.
const QString kCreated = u"<created>"_s;
// Answered with a success whose created invoice cannot be read: it may have been created.
const QString kUnknown = u"<may have been created>"_s;

// The status and body are captured by value, because the server calls the handler after this
// function has returned. Request and server state are ignored, so the answer is the same whatever
// was posted.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, u"application/json"_s);
    };
}

// The id stays a text here, which lets a test use one that is no number, such as A-7.
Product product(const QString& id, double price) {
    Product p;
    p.id = id;
    p.itemName = u"Product "_s + id;
    p.unitPrice = price;
    return p;
}

// The line's productId is the number read from the product's id; toLongLong() gives 0 for a text
// like A-7. The unit price is passed apart from the product's own price, so the two may differ.
ItemModel lineOf(const Product& p, qint64 quantity, double unitPrice) {
    ItemModel l;
    l.productId = p.id.toLongLong();
    l.quantity = quantity;
    l.unitPrice = unitPrice;
    l.product = p;
    return l;
}

// The form's invoice: two lines of demo products 1 and 2.
Invoicemodel formInvoice(const QString& issue = u"2026-01-05"_s,
                         const QString& due = u"2026-02-04"_s) {
    Invoicemodel i;
    i.customerName = u"Ada & Co"_s;
    i.customerPhoneNumber = u"+2348000000001"_s;
    // A null string: the expected body shows it sent as an empty text, not as a JSON null.
    i.customerEmail = QString();
    i.issueDate = issue;
    i.dueDate = due;
    // The lines come to 2 × 1500 + 1 × 250.5 = 3250.5, the total that createsOnTheDemoServer()
    // expects both in the sent body and in the answer.
    i.items = {lineOf(product(u"1"_s, 1500), 2, 1500), lineOf(product(u"2"_s, 250.5), 1, 250.5)};
    return i;
}

// Handlers are tried in order, so UnreadWriteAnswer must stay before AppError: if it is also an
// AppError, the later handler would turn an uncertain creation into a plain error sentence.
// Exceptions of other types pass through and fail the test.
QString outcome(QCoro::Task<Invoicemodel> task) {
    try {
        return kCreated + QString::number(awaitTask(std::move(task)).id);
    } catch (const UnreadWriteAnswer&) {
        return kUnknown;
    } catch (const AppError& e) {
        return e.message();
    }
}

// The log also holds requests to other paths, so it is filtered by path. The method is not
// compared, and the order of the log is kept.
QList<LoggedRequest> creations(TestEnv& env) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.path == u"/api/createInvoice"_s) out.append(r);
    return out;
}
}  // namespace

// Qt Test runs a slot once per row of the slot with the same name and the ending _data. The tests
// that count requests build a new TestEnv in every run, and expecting exactly one creation relies
// on the log starting without any.
class TestAddInvoiceRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The body, key by key in order, with the signed-in user's company; the server stores the
    // invoice and answers its lines in the strict line form.
    void createsOnTheDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The repository is a temporary that lives until this full expression ends, so it outlasts
        // the coroutine that awaitTask() runs to completion.
        const std::optional<Invoicemodel> created =
            awaitTask(AddInvoiceRepository().addInvoice(formInvoice()));
        // QVERIFY leaves the test when it fails, so the dereferences below are reached only with a
        // value.
        QVERIFY(created);
        QVERIFY(created->id > 22);
        QCOMPARE(created->items.size(), 2);
        QCOMPARE(created->items.first().quantity, 2);
        QCOMPARE(created->items.first().product.itemName.isEmpty(), false);
        QCOMPARE(created->total(), 3250.5);

        const auto sent = creations(env);
        QCOMPARE(sent.size(), 1);
        // Compared as bytes, because a parsed QJsonObject sorts its keys and would hide a change
        // of order. The bytes also fix the types: product ids go out as texts, quantities as whole
        // numbers, and amounts keep a decimal part, as in 1500.0.
        QCOMPARE(
            sent.first().body,
            QByteArray(
                R"({"company_id":1,"customerName":"Ada & Co","customerPhoneNumber":"+2348000000001",)"
                R"("customerEmail":"","issueDate":"2026-01-05","dueDate":"2026-02-04","amountPaid":0.0,)"
                R"("totalAmount":3250.5,"items":[{"product_id":"1","quantity":2,"unit_price":1500.0},)"
                R"({"product_id":"2","quantity":1,"unit_price":250.5}]})"));
        // Read back with a second request, so the test does not rest on the creation's own answer
        // to show that the invoice was stored.
        const auto listed = awaitTask(InvoiceRepository().fetchAllInvoices());
        QVERIFY(std::any_of(listed.begin(), listed.end(),
                            [&](const Invoicemodel& i) { return i.id == created->id; }));
    }

    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        // Both keys hold an id, so reading the wrong one would give 2 instead of 41.
        QTest::newRow("201 under invoice")
            << 201 << QByteArray(R"({"invoice":{"id":41},"data":{"id":2}})") << kCreated + "41";
        QTest::newRow("200 under data")
            << 200 << QByteArray(R"({"data":{"id":42}})") << kCreated + "42";
        QTest::newRow("200, the invoice itself")
            << 200 << QByteArray(R"({"id":43,"customerName":"Ada"})") << kCreated + "43";
        // A success whose created invoice cannot be read tells neither that it was stored nor
        // that it was not: it may have been created.
        QTest::newRow("201, lines of another form")
            << 201 << QByteArray(R"({"invoice":{"id":44,"items":[{"id":"1"}]}})") << kUnknown;
        QTest::newRow("201, invoice not an object")
            << 201 << QByteArray(R"({"invoice":"done"})") << kUnknown;
        QTest::newRow("201, a list") << 201 << QByteArray(R"([1])") << kUnknown;
        QTest::newRow("201, not JSON") << 201 << QByteArray("Created") << kUnknown;
        QTest::newRow("201, empty") << 201 << QByteArray() << kUnknown;
        QTest::newRow("200, an HTML page")
            << 200 << QByteArray("<html><body>Sign in</body></html>") << kUnknown;
        QTest::newRow("201, cut short")
            << 201 << QByteArray("{\"invoice\":{\"id\":45,\"cust") << kUnknown;
        // A success that says it failed is a refusal.
        QTest::newRow("200, status error")
            << 200 << QByteArray(R"({"status":"error","message":"Customer blocked"})")
            << "Customer blocked";
        // Without a message in the body, the repository's general sentence is expected.
        QTest::newRow("200, success false")
            << 200 << QByteArray(R"({"success":false})") << "Failed to add invoice";
        // Three messages are offered, two for dueDate and one for items, and a single one is
        // expected, not a joined text.
        QTest::newRow("422, first message of the first field")
            << 422
            << QByteArray(
                   R"({"errors":{"dueDate":["The due date is invalid.","x"],"items":["y"]}})")
            << "The due date is invalid.";
        QTest::newRow("422, message over errors")
            << 422
            << QByteArray(R"({"message":"The given data was invalid.","errors":{"a":["b"]}})")
            << "The given data was invalid.";
        QTest::newRow("400, error")
            << 400 << QByteArray(R"({"error":"Customer blocked"})") << "Customer blocked";
        QTest::newRow("422, empty errors")
            << 422 << QByteArray(R"({"errors":{}})") << "Failed to add invoice";
        QTest::newRow("400, a list")
            << 400 << QByteArray(R"(["Duplicate invoice"])") << "Duplicate invoice";
        QTest::newRow("400, an empty list")
            << 400 << QByteArray(R"([])") << "Failed to add invoice";
        QTest::newRow("400, nothing known")
            << 400 << QByteArray(R"({"ok":false})") << "Failed to add invoice";
        // Unlike the unreadable 201 rows above, an unreadable body with an error status is
        // reported as a failure. The end of the sentence is the JSON parser's own error text.
        QTest::newRow("500, not JSON") << 500 << QByteArray("<html>Server Error</html>")
                                       << "Invalid response from the server: illegal value";
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Set after signing in and for this method and path alone, so the creation is the request
        // that gets the row's answer.
        env.server()->override(u"POST"_s, u"/api/createInvoice"_s, answer(status, body));
        QCOMPARE(outcome(AddInvoiceRepository().addInvoice(formInvoice())), result);
        // Exactly one request, even after a failure or an unreadable answer: a repeated send could
        // create the invoice twice.
        QCOMPARE(creations(env).size(), 1);
    }

    void nothingSentWithout_data() {
        QTest::addColumn<QString>("who");  // "none", "no company", "bad date"
        QTest::addColumn<QString>("result");
        // No branch of the test matches this value, so nobody is signed in. The due date is
        // unreadable too, so the expected sentence also shows that the session is checked before
        // the date.
        QTest::newRow("a session") << "none"
                                   << "User not authenticated";
        // Without a registered session store the session is read from the kept one, as every
        // repository reads it, and none is registered on the way (the date then stops it).
        QTest::newRow("a session store of its own") << "unregistered"
                                                    << "Invalid date format: \"31-12-2026\"";
        QTest::newRow("a company id") << "no company"
                                      << "Company ID not found";
        // The session has a company_id, but its text "one" is no number, and this counts the same
        // as having none.
        QTest::newRow("a readable company id") << "text company"
                                               << "Company ID not found";
        QTest::newRow("a due date") << "blank date"
                                    << "Invalid or empty date: \"  \"";
        // Day first is accepted with slashes, as invoiceDates_data() shows, but not with hyphens.
        QTest::newRow("a readable due date") << "bad date"
                                             << "Invalid date format: \"31-12-2026\"";
    }
    void nothingSentWithout() {
        QFETCH(QString, who);
        QFETCH(QString, result);
        TestEnv env(true);
        if (who == u"no company"_s)
            env.signInWith(QJsonObject{{u"id"_s, 5}, {u"email"_s, u"a@b.c"_s}});
        if (who == u"text company"_s)
            env.signInWith(QJsonObject{{u"id"_s, 5}, {u"company_id"_s, u"one"_s}});
        // The ending "date" covers both "blank date" and "bad date", which need a complete session
        // to get as far as the date check.
        if (who.endsWith(u"date"_s) || who == u"unregistered"_s)
            env.signInAs(DemoState::kAdminEmail);
        // Removed after signing in, so that the kept session already exists when the repository
        // has to read it.
        if (who == u"unregistered"_s) QVERIFY(Registry::instance().remove<AuthService>());
        // All rows except "blank date" get the unreadable date, so a call that wrongly passed the
        // session or company check would still end with another sentence than the expected one.
        const QString due = who == u"blank date"_s ? u"  "_s : u"31-12-2026"_s;
        QCOMPARE(outcome(AddInvoiceRepository().addInvoice(formInvoice(u"2026-01-05"_s, due))),
                 result);
        QVERIFY(creations(env).isEmpty());
        if (who == u"unregistered"_s) QVERIFY(!Registry::instance().find<AuthService>());
    }

    void invoiceDates_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QDate>("expected");  // invalid: refused
        QTest::newRow("year first") << QVariant(u"2026-02-04"_s) << QDate(2026, 2, 4);
        QTest::newRow("day first") << QVariant(u"04/02/2026"_s) << QDate(2026, 2, 4);
        QTest::newRow("with a time of day")
            << QVariant(u"2026-02-04 at 10:30 AM"_s) << QDate(2026, 2, 4);
        QTest::newRow("day first with blanks and a time")
            << QVariant(u" 04/02/2026 at noon"_s) << QDate(2026, 2, 4);
        QTest::newRow("a date") << QVariant(QDate(2026, 2, 4)) << QDate(2026, 2, 4);
        // Read day first, this would be day 2 of month 30, so it is refused instead of being tried
        // the other way round.
        QTest::newRow("month first is not read as such") << QVariant(u"02/30/2026"_s) << QDate();
        QTest::newRow("impossible day") << QVariant(u"2026-02-30"_s) << QDate();
        QTest::newRow("empty") << QVariant(QString()) << QDate();
        // The digits would spell a date, but a number is not turned into text and read as one.
        QTest::newRow("a number") << QVariant(20260204) << QDate();
    }
    void invoiceDates() {
        QFETCH(QVariant, value);
        QFETCH(QDate, expected);
        // An invalid expected date stands for a refusal, which parseInvoiceDate() reports by
        // throwing AppError, not by returning an invalid date.
        if (!expected.isValid()) {
            QVERIFY_THROWS_EXCEPTION(AppError, AddInvoiceRepository::parseInvoiceDate(value));
            return;
        }
        QCOMPARE(AddInvoiceRepository::parseInvoiceDate(value), expected);
    }

    // A line is sent with its product's id text, whatever the line's own product id.
    void linesCarryTheProductsIdText() {
        Invoicemodel i = formInvoice();
        i.items = {lineOf(product(u"A-7"_s, 10), 1, 10)};
        // Differs from the product's id on purpose: a body built from this field would carry 99
        // instead of A-7.
        i.items.first().productId = 99;
        const QJsonObject body =
            QJsonDocument::fromJson(AddInvoiceRepository::requestBody(i, 3)).object();
        QCOMPARE(
            body.value(u"items"_s).toArray().first().toObject().value(u"product_id"_s).toString(),
            u"A-7"_s);
        QCOMPARE(body.value(u"company_id"_s).toInteger(), 3);
        i.items.clear();
        QCOMPARE(QJsonDocument::fromJson(AddInvoiceRepository::requestBody(i, 3))
                     .object()
                     .value(u"items"_s)
                     .toArray()
                     .size(),
                 0);
    }
};

}  // namespace tst_add_invoice_repository

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included here, after the
// class is complete.
OVRA_TEST_MAIN(tst_add_invoice_repository::TestAddInvoiceRepository)
#include "tst_add_invoice_repository.moc"

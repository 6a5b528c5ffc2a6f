/*
 * Drives invoice listing, reading, deletion and payment over HTTP against a local development
 * server, and checks both the requests sent and the meaning given to the answers. A test signs in,
 * may replace one route with a canned answer, awaits the repository's task and then reads the
 * server's request log. Reads and deletions are reduced to a text by failureOf, so success and
 * failure share one result column. Payments go through WriteOutcome instead, because a payment
 * whose answer is lost is neither a success nor a refusal. An override has to be in place before
 * the repository is called.
 */
#include "dev_server.h"
#include "repo/invoice/invoice_repository.h"
#include "repo/network_failure.h"
#include "repo/unread_write_answer.h"
#include "repo/write_outcome.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_invoice_repository {

using namespace Qt::Literals::StringLiterals;

namespace {
// Angle brackets keep this marker apart from the failure texts the rows expect, so a success can
// stand in the same result column as a message.
const QString kNoFailure = u"<no failure>"_s;
// Answered with a success whose body is not the server's: the write may have been carried out.
const QString kUnread = u"<answer not the server's>"_s;

// Waits for the task and tells its end as a text: kUnread, the failure's message, or kNoFailure.
// The unread answer has its own handler ahead of AppError's, so it gives the marker and not its
// message. An exception of another type passes through to the test.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        // The task is moved because QCoro tasks cannot be copied. Its value is dropped here, so a
        // test that needs the value awaits the task itself.
        awaitTask(std::move(task));
    } catch (const UnreadWriteAnswer&) {
        return kUnread;
    } catch (const AppError& e) {
        return e.message();
    }
    return kNoFailure;
}

// Makes a handler that ignores the request and leaves the demo state alone, so an overridden
// deletion or payment changes nothing on the server. The arguments are captured by value because
// the handler runs later, when the request arrives, and by then the caller's temporaries are gone.
DevServer::Handler answer(int status, const QByteArray& body,
                          const QString& type = u"application/json"_s) {
    return [status, body, type](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, type);
    };
}

// Stands for a server that took the request and gave no answer. Like answer(), it leaves the demo
// state alone, so nothing is stored before the connection goes.
DevServer::Handler dropped() {
    return [](const DevRequest&, DemoState&) { return DevResponse::dropped(); };
}

// Picks the logged requests by the start of their path, in log order, which leaves out other
// traffic such as a sign-in. The match is a plain prefix: "/api/invoice" would also take in
// "/api/invoiceDetails/12", so counts hold only where the test makes no such call.
QList<LoggedRequest> requestsTo(TestEnv& env, const QString& pathStart) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.path.startsWith(pathStart)) out.append(r);
    return out;
}

// The pointer leads into the caller's list and is good only while that list lives unchanged. With
// a temporary list it may be used only inside the same expression, as the null checks below do.
// Null means that no invoice has the id.
const Invoicemodel* byId(const QList<Invoicemodel>& list, qint64 id) {
    for (const Invoicemodel& i : list)
        if (i.id == id) return &i;
    return nullptr;
}

// A user of a second business, signed in.
void signInOtherCompany(TestEnv& env) {
    // The 77 ties the two entries together: the user belongs to the company with that id. Both are
    // added before the sign-in, which names the account by its email.
    env.server()->withState([](DemoState& s) {
        s.companies.append(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Other Shop"_s}});
        s.addUser(u"Other Owner"_s, u"owner@other.test"_s, u"Password1!"_s, u"Admin"_s, 77);
        return 0;
    });
    env.signInAs(u"owner@other.test"_s);
}
}  // namespace

// Every test builds its own TestEnv, so a deletion or payment in one leaves nothing behind for the
// next. QtTest runs a slot once for each row of the slot of the same name ending in _data.
class TestInvoiceRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo business's invoices cover every status and the key forms the client must read.
    void demoInvoices() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The unnamed repository lives until the end of the full expression, and so outlasts the
        // task awaited in it. Storing the task and awaiting it in a later statement would leave it
        // with a destroyed repository.
        const QList<Invoicemodel> all = awaitTask(InvoiceRepository().fetchAllInvoices());
        QVERIFY(all.size() >= 20);
        // Comparing whole sets checks both directions: each of the five statuses occurs at least
        // once, and no invoice yields a sixth.
        QSet<QString> statuses;
        for (const Invoicemodel& i : all) statuses.insert(i.paymentStatus());
        QCOMPARE(statuses, (QSet<QString>{u"Paid"_s, u"Part Payment"_s, u"Unpaid"_s, u"Overdue"_s,
                                          u"Cancelled"_s}));

        const Invoicemodel* partPaid = byId(all, 12);
        // QVERIFY leaves the test when it fails, so the pointer is not followed when the invoice
        // is missing.
        QVERIFY(partPaid);
        QCOMPARE(partPaid->total(), 900.0);
        QCOMPARE(partPaid->amountPaid, 400.0);
        QCOMPARE(partPaid->issueDate, u"2024-05-01"_s);
        QCOMPARE(partPaid->dueDate, u"2024-05-31"_s);
        // With 400 of 900 paid and a due date long past, the status is still "Part Payment": a
        // partial payment takes precedence over being overdue.
        QCOMPARE(partPaid->paymentStatus(), u"Part Payment"_s);

        // Each flag is gathered with |= over the whole list, so the cases may sit on different
        // invoices and in any order. Each needs at least one invoice that shows it.
        bool dueToday = false, noDueDate = false, serverTotal = false, textAmount = false,
             emptyPhone = false, blankEmail = false, ampersand = false;
        for (const Invoicemodel& i : all) {
            // An unpaid invoice counts as overdue on its due date itself, not only from the day
            // after.
            dueToday |= i.dueDate == QDate::currentDate().toString(Qt::ISODate) &&
                        i.amountPaid == 0 && i.paymentStatus() == u"Overdue"_s;
            noDueDate |= i.dueDate.isEmpty();
            // The server's total is optional and is tested for presence before it is read. Lines
            // are required too, so that the stated total is held against a subtotal made from real
            // lines.
            serverTotal |= i.totalAmount && !i.items.isEmpty() && *i.totalAmount != i.subtotal();
            // The exact comparison of doubles is sound here because 250.5 has an exact binary
            // form.
            textAmount |= i.amountPaid == 250.5 && i.customerName == u"Halima Sule"_s;
            emptyPhone |= i.customerPhoneNumber.isEmpty() && !i.customerEmail.isEmpty();
            // An email made only of blanks is kept as it came: it is not empty, but trimming
            // leaves nothing. Code that tests isEmpty() alone would take it for an address.
            blankEmail |= !i.customerEmail.isEmpty() && i.customerEmail.trimmed().isEmpty();
            ampersand |= i.customerEmail.contains(u'&');
        }
        QVERIFY(dueToday && noDueDate && serverTotal && textAmount && emptyPhone && blankEmail &&
                ampersand);

        // Another business sees none of them, and cannot reach one by its id.
        signInOtherCompany(env);
        const QList<Invoicemodel> other = awaitTask(InvoiceRepository().fetchAllInvoices());
        QVERIFY(!byId(other, 12));
        // Another business's invoice is answered exactly like one that does not exist, so the
        // failure does not reveal that id 12 is in use.
        QCOMPARE(failureOf(InvoiceRepository().fetchInvoiceById(12)),
                 u"Failed to fetch invoice: 404"_s);
        QCOMPARE(failureOf(InvoiceRepository().deleteInvoice(12)), InvoiceRepository::kNotFound);
    }

    // No sign-in takes place, so there is no token. Reads, deletion and payment all have to fail
    // with the same text before anything goes out.
    void withoutATokenNothingIsSent() {
        TestEnv env(true);
        InvoiceRepository repo;
        QCOMPARE(failureOf(repo.fetchAllInvoices()), u"User not authenticated"_s);
        QCOMPARE(failureOf(repo.fetchInvoiceById(12)), u"User not authenticated"_s);
        QCOMPARE(failureOf(repo.deleteInvoice(12)), u"User not authenticated"_s);
        QCOMPARE(failureOf(repo.recordPayment({12, 500, u"Cash"_s, QDateTime::currentDateTime()})),
                 u"User not authenticated"_s);
        // The whole log is checked and not just the invoice routes. This works because the test
        // has not signed in, which could itself leave a request there.
        QVERIFY(env.server()->requests().isEmpty());
    }

    void list_data() {
        QTest::addColumn<int>("status");
        // The bodies are wrapped in QByteArray in the rows because QtTest stores a bare string
        // literal as a QString, which would not match this column's type. The result column relies
        // on that very conversion.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // the ids joined by ",", or the failure

        // The ids 3, 1, 2 come back unsorted, so a sort added to the repository would fail here.
        QTest::newRow("in the server's order")
            << 200 << QByteArray(R"({"data":[{"id":3},{"id":1},{"id":2}]})") << "3,1,2";
        // A missing or null "data" means no invoices and gives an empty text. A "data" of the
        // wrong kind, as in the object row, is a failure.
        QTest::newRow("no data") << 200 << QByteArray(R"({"status":"success"})") << "";
        QTest::newRow("null data") << 200 << QByteArray(R"({"data":null})") << "";
        QTest::newRow("data an object")
            << 200 << QByteArray(R"({"data":{"id":1}})")
            << "Error fetching invoices: Unexpected response format: \"data\" is not a list";
        // One bad entry fails the whole list. Invoice 1 is readable here and still not returned,
        // so a caller never takes a partial list for the full one.
        QTest::newRow("an entry not an object")
            << 200 << QByteArray(R"({"data":[{"id":1},2]})")
            << "Error fetching invoices: Unexpected response format: an invoice is not an object";
        QTest::newRow("a line that cannot be read")
            << 200 << QByteArray(R"({"data":[{"id":1,"items":[{"id":"x"}]}]})")
            << "Error fetching invoices: Unexpected response format: \"id\" of a "
               "line of an invoice is not a whole number";
        // Only 200 counts as a list answer. The body of this row would be a valid empty list, so
        // the status alone decides.
        QTest::newRow("201 is not a list answer")
            << 201 << QByteArray(R"({"data":[]})")
            << "Error fetching invoices: Failed to load invoices: 201";
        // The server's own message is left out of a failed list; only the status is told. Deletion
        // differs and shows the server's text.
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"Server Error"})")
                                 << "Error fetching invoices: Failed to load invoices: 500";
        QTest::newRow("a list body") << 200 << QByteArray(R"([{"id":1}])")
                                     << "Error fetching invoices: Unexpected response format: the "
                                        "answer is not a JSON object";
        QTest::newRow("HTML")
            << 200 << QByteArray("<html>oops</html>")
            << "Error fetching invoices: Invalid response from the server: illegal value";
    }
    void list() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/invoice"_s, answer(status, body));
        QString got;
        // Both ends of the call land in one text, the joined ids or the message, so a row needs a
        // single expected value.
        try {
            QStringList ids;
            for (const Invoicemodel& i : awaitTask(InvoiceRepository().fetchAllInvoices()))
                ids << QString::number(i.id);
            got = ids.join(u',');
        } catch (const AppError& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
        const auto sent = requestsTo(env, u"/api/invoice"_s);
        // Exactly one request per call, also for the failing rows: a failed list is not fetched
        // again on its own.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"GET"_s);
        QVERIFY(sent.first().headers.value(u"authorization"_s).startsWith(u"Bearer "_s));
    }

    void listWithoutAnAnswer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/invoice"_s, dropped());
        const QString failure = failureOf(InvoiceRepository().fetchAllInvoices());
        // The prefix is 25 characters long, so a size above 26 demands at least two characters of
        // actual reason after it. The rest of the text is not pinned down, and is printed when the
        // check fails.
        QVERIFY2(failure.startsWith(u"Error fetching invoices: "_s) && failure.size() > 26,
                 qPrintable(failure));
    }

    void details_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // the customer name, or the failure
        QTest::newRow("read from data")
            << 200 << QByteArray(R"({"data":{"id":12,"customer_name":"Amaka"}})") << "Amaka";
        // Unlike the list, where missing data means no invoices, a single invoice has no empty
        // form, so missing data is a failure.
        QTest::newRow("no data") << 200 << QByteArray(R"({"status":"success"})")
                                 << "Unexpected response format: \"data\" is not an invoice";
        QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[]})")
                                     << "Unexpected response format: \"data\" is not an invoice";
        QTest::newRow("not found")
            << 404 << QByteArray(R"({"message":"No query results for model"})")
            << "Failed to fetch invoice: 404";
        // The body describes a valid invoice, but a status other than 200 is refused before that
        // matters.
        QTest::newRow("201") << 201 << QByteArray(R"({"data":{"id":12}})")
                             << "Failed to fetch invoice: 201";
        QTest::newRow("HTML") << 200 << QByteArray("<html></html>")
                              << "Invalid response from the server: illegal value";
    }
    void details() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/invoiceDetails/12"_s, answer(status, body));
        QString got;
        try {
            got = awaitTask(InvoiceRepository().fetchInvoiceById(12)).customerName;
        } catch (const AppError& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
        QCOMPARE(requestsTo(env, u"/api/invoiceDetails/"_s).first().path,
                 u"/api/invoiceDetails/12"_s);
    }

    void detailsFromTheDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Invoicemodel i = awaitTask(InvoiceRepository().fetchInvoiceById(12));
        QCOMPARE(i.customerName, u"Amaka Obi"_s);
        QCOMPARE(i.items.size(), 2);
        // Id 999 is not among the demo invoices. The demo server's own 404 must give the same text
        // as the canned one in details_data().
        QCOMPARE(failureOf(InvoiceRepository().fetchInvoiceById(999)),
                 u"Failed to fetch invoice: 404"_s);
    }

    void deletion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("result");
        const QString json = u"application/json"_s;
        // A row that expects success names kNoFailure, the text failureOf gives when nothing was
        // thrown.
        QTest::newRow("200") << 200 << QByteArray(R"({"status":"success"})") << json << kNoFailure;
        QTest::newRow("204 without a body") << 204 << QByteArray() << json << kNoFailure;
        // Nothing is read of a success, but a page that is not the server's says nothing of it.
        QTest::newRow("200 with an HTML page")
            << 200 << QByteArray("<html><body>Sign in to the guest network</body></html>")
            << u"text/html"_s << kUnread;
        // The status promises success but the JSON breaks off, so the deletion may have happened.
        // Reporting a refusal would be as wrong as reporting success.
        QTest::newRow("200 cut short")
            << 200 << QByteArray("{\"status\":\"succ") << json << kUnread;
        QTest::newRow("200 that says it failed")
            << 200 << QByteArray(R"({"status":"error","message":"Invoice is locked"})") << json
            << "Invoice is locked";
        // An unexpected success status with a readable body is a plain failure with the general
        // text, not an unread answer.
        QTest::newRow("201 is not a deletion")
            << 201 << QByteArray(R"({})") << json << "Failed to delete invoice";
        // For a 404 the server's text about its model is replaced by the repository's own. The
        // doubled backslashes are JSON escapes, kept as written by the raw string.
        QTest::newRow("id not held")
            << 404
            << QByteArray(R"({"message":"No query results for model [App\\Models\\Invoice] 12"})")
            << json << InvoiceRepository::kNotFound;
        // With both keys present "message" wins over "error"; the "error" row below shows that the
        // latter is used when it stands alone.
        QTest::newRow("message") << 403 << QByteArray(R"({"message":"Not allowed","error":"x"})")
                                 << json << "Not allowed";
        QTest::newRow("message with the prefix")
            << 400 << QByteArray(R"({"message":"Exception: Locked"})") << json << "Locked";
        QTest::newRow("error") << 409 << QByteArray(R"({"error":"Invoice has payments"})") << json
                               << "Invoice has payments";
        // First means first in the server's text. "id" stands before "a" here, while an object
        // with sorted keys would put "a" first and yield "Later."
        QTest::newRow("first entry of errors")
            << 422
            << QByteArray(R"({"errors":{"id":["The id is invalid.","Second."],"a":["Later."]}})")
            << json << "The id is invalid.";
        QTest::newRow("an errors entry that is a text")
            << 422 << QByteArray(R"({"errors":{"id":"Bad id."}})") << json << "Bad id.";
        // An empty message counts as none, so the user gets the general text and not a blank one.
        QTest::newRow("empty message")
            << 422 << QByteArray(R"({"message":""})") << json << "Failed to delete invoice";
        QTest::newRow("empty errors")
            << 422 << QByteArray(R"({"errors":{}})") << json << "Failed to delete invoice";
        QTest::newRow("a list") << 400 << QByteArray(R"(["Already deleted"])") << json
                                << "Already deleted";
        QTest::newRow("an empty list")
            << 400 << QByteArray("[]") << json << "Failed to delete invoice";
        QTest::newRow("empty body") << 500 << QByteArray() << json << "Failed to delete invoice";
        // With a failure status a body that is not JSON becomes the message in full. The same kind
        // of page under 200 is unread, because there the outcome itself is in doubt.
        QTest::newRow("HTML page") << 500 << QByteArray("<html><body>Server Error</body></html>")
                                   << u"text/html"_s << "<html><body>Server Error</body></html>";
    }
    void deletion() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, type);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"DELETE"_s, u"/api/deleteInvoice/12"_s, answer(status, body, type));
        QCOMPARE(failureOf(InvoiceRepository().deleteInvoice(12)), result);
        const auto sent = requestsTo(env, u"/api/deleteInvoice/"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"DELETE"_s);
    }

    void deletionOnTheDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InvoiceRepository repo;
        QVERIFY(awaitTask(repo.deleteInvoice(12)));
        QVERIFY(!byId(awaitTask(repo.fetchAllInvoices()), 12));
        // A second deletion meets a 404 from the server, so deleting twice reports the invoice as
        // not found and does not pass for a success.
        QCOMPARE(failureOf(repo.deleteInvoice(12)), InvoiceRepository::kNotFound);
        env.server()->override(u"DELETE"_s, u"/api/deleteInvoice/3"_s, dropped());
        const QString failure = failureOf(repo.deleteInvoice(3));
        // Only some non-empty failure is required for the lost answer; the exact text is left
        // open, and kUnread would pass as well.
        QVERIFY2(failure != kNoFailure && !failure.isEmpty(), qPrintable(failure));
    }

    // The record's body, key by key in order, and the stored amount on the server.
    void recordsAPayment() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InvoiceRepository repo;
        // The time is local and is sent without a zone suffix, with its milliseconds kept. A
        // conversion to UTC would add one and could shift the hour.
        const QDateTime when(QDate(2025, 3, 4), QTime(14, 5, 6, 789));
        QVERIFY(awaitTask(WriteOutcome::run(repo.recordPayment({12, 900, u"Transfer"_s, when})))
                    .isStored());
        const auto sent = requestsTo(env, u"/api/createRecord/"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, u"/api/createRecord/12"_s);
        // Comparing bytes pins the key order and the "900.0", which Qt's own JSON writer would put
        // out as 900. The company id is not part of the payment passed in; it comes from the
        // signed-in user.
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"invoiceId":12,"amountPaid":900.0,"paymentMethod":"Transfer",)"
                            R"("paymentDate":"2025-03-04T14:05:06.789","company_id":1})"));
        QCOMPARE(sent.first().headers.value(u"content-type"_s), u"application/json"_s);
        const Invoicemodel paid = awaitTask(repo.fetchInvoiceById(12));
        // The demo invoice starts with 400 paid. Sending 900 leaves 900 and not 1300, so the
        // amount sent replaces the stored one and is not added to it.
        QCOMPARE(paid.amountPaid, 900.0);
        QCOMPARE(paid.paymentStatus(), u"Paid"_s);
    }

    // What a payment's answer makes of it. Nothing is read of a 200 or 201, but a body that is
    // not the server's (a captive portal's page, JSON cut short) says nothing of the payment.
    void paymentAnswers_data() {
        QTest::addColumn<int>("status");  // 0: the server is not there
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("state");
        const QString json = u"application/json"_s;
        // The states travel through the table as plain ints and are cast back to int for the
        // comparison in paymentAnswers().
        const int stored = int(WriteOutcome::State::Stored);
        const int refused = int(WriteOutcome::State::Refused);
        const int unknown = int(WriteOutcome::State::Unknown);
        const QByteArray message = R"({"message":"The amount paid is too large."})";
        // The body reads like a refusal, yet 201 makes it stored: a message alone does not undo a
        // success. A "status" of "error" does, as a later row shows.
        QTest::newRow("201") << 201 << message << json << stored;
        QTest::newRow("200") << 200 << message << json << stored;
        QTest::newRow("201 without a body") << 201 << QByteArray() << json << stored;
        QTest::newRow("200 that says it failed")
            << 200 << QByteArray(R"({"status":"error"})") << json << refused;
        QTest::newRow("200 with an HTML page")
            << 200 << QByteArray("<html><body>Sign in to the guest network</body></html>")
            << u"text/html"_s << unknown;
        QTest::newRow("201 cut short")
            << 201 << QByteArray("{\"status\":\"succ") << json << unknown;
        // The length is given because the bytes end in two NULs. Without it the array would stop
        // at the first one and hold 8 bytes, not 10.
        QTest::newRow("200 binary")
            << 200 << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << u"image/png"_s << unknown;
        // An empty 204 is a success for a deletion but a refusal for a payment, which takes only
        // 200 and 201.
        QTest::newRow("204") << 204 << QByteArray() << json << refused;
        QTest::newRow("422 with a message") << 422 << message << json << refused;
        QTest::newRow("500") << 500 << message << json << refused;
        QTest::newRow("no connection")
            << 0 << QByteArray() << json << int(WriteOutcome::State::NotSent);
    }
    void paymentAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, type);
        QFETCH(int, state);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/createRecord/12"_s, answer(status, body, type));
        // Stopped after the sign-in and before the payment, so the payment finds nobody listening.
        // The override set above then plays no part in this row.
        if (status == 0) env.server()->stop();
        const WriteOutcome outcome = awaitTask(
            WriteOutcome::run(InvoiceRepository().recordPayment({12, 50, u"Cash"_s, {}})));
        QCOMPARE(int(outcome.state()), state);
        // A payment that counts as not stored gives the repository's fixed text, even in the 422
        // row, whose body carries a message of its own.
        if (outcome.isNotStored()) QCOMPARE(outcome.reason(), InvoiceRepository::kPaymentFailed);
    }

    // Stored, then the connection closed before the answer: neither stored nor not stored,
    // but unknown.
    void paymentWhoseAnswerWasLost() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Here the payment is carried out and only its answer is withheld, unlike an override with
        // dropped(), which replaces the handling altogether.
        env.server()->answerNothing(u"POST"_s, u"/api/createRecord/12"_s);
        QVERIFY(
            awaitTask(WriteOutcome::run(InvoiceRepository().recordPayment({12, 50, u"Cash"_s, {}})))
                .isUnknown());
        // One request only: sending the payment again while its outcome is unknown could record it
        // twice.
        QCOMPARE(requestsTo(env, u"/api/createRecord"_s).size(), 1);
    }

    void paymentNeedsACompanyAndAnInvoice() {
        TestEnv env(true);
        env.signInWith(QJsonObject{{u"id"_s, 1}, {u"email"_s, u"a@b.c"_s}});  // no company id
        QVERIFY(
            awaitTask(WriteOutcome::run(InvoiceRepository().recordPayment({12, 50, u"Cash"_s, {}})))
                .isNotStored());
        // The second sign-in supplies a company, so the missing invoice id is the only thing left
        // that can stop the next payment.
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(awaitTask(WriteOutcome::run(
                              InvoiceRepository().recordPayment({std::nullopt, 50, u"Cash"_s, {}})))
                    .isNotStored());
        // Both payments are stopped on the client, which is why they are known to be not stored
        // and not merely unknown.
        QVERIFY(requestsTo(env, u"/api/createRecord"_s).isEmpty());
    }
};

}  // namespace tst_invoice_repository

// The generated file included below holds the meta-object code of the class. It is needed because
// Q_OBJECT is used in a source file and not in a header; without it the test would not link.
OVRA_TEST_MAIN(tst_invoice_repository::TestInvoiceRepository)
#include "tst_invoice_repository.moc"

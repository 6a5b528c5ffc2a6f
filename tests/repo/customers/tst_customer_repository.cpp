/*
 * Tests how the customer repository fetches the customer list and sends payment reminders through
 * a local development server. Helpers reduce each call to something easy to compare: a line of
 * text for the list, an ApiResult for a reminder. Some tests put a canned answer or a dropped
 * connection on a route, others rely on the demo data and its rules. A test signs in before it
 * calls the repository, except where the missing token is the point, and overrides are placed
 * before the call they are meant to affect.
 */
#include "dev_server.h"
#include "repo/customers/customer_repository.h"
#include "repo/unread_write_answer.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/api_exception.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QtTest>

namespace tst_customer_repository {

using namespace Qt::Literals::StringLiterals;

namespace {
// Captures its arguments by value, so the handler can run after the row's data has gone out of
// scope. The request and the demo state are ignored.
DevServer::Handler answer(int status, const QByteArray& body,
                          const QString& type = u"application/json"_s) {
    return [status, body, type](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, type);
    };
}

DevServer::Handler dropped() {
    return [](const DevRequest&, DemoState&) { return DevResponse::dropped(); };
}

// The names of the customers read, or the failure's text.
QString listOutcome() {
    // Success is marked with "ok: ", so a list of names cannot be mistaken for an error text:
    // customers A and B give "ok: A,B", and an empty list gives just "ok: ".
    CustomerRepository repo;
    try {
        QStringList names;
        for (const Customer& c : awaitTask(repo.fetchCustomers())) names << c.name;
        return u"ok: "_s + names.join(u',');
    } catch (const AppError& e) {
        return e.message();
    }
}

// A body that is empty or not a JSON object comes back as an empty object, so a comparison with an
// empty object does not tell these cases apart.
QJsonObject loggedBody(const LoggedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}

// A reminder's answer as sent or refused: its sentence either way. A missing token or answer
// passes through as thrown.
ApiResult reminded(QCoro::Task<QString> sending) {
    // Only ApiException, the server's refusal, becomes a result. Other exceptions pass through, so
    // that a test cannot take a lost answer for a refusal. The task is moved because a QCoro task
    // cannot be copied.
    try {
        return ApiResult::success(awaitTask(std::move(sending)));
    } catch (const ApiException& refused) {
        return ApiResult::error(refused.message());
    }
}
}  // namespace

// The tests follow the three ways a call can end: a result, a refusal with a sentence, and a
// failed exchange where nothing is known or nothing was sent.
class TestCustomerRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo business's customers come back in the server's order, with the bearer token.
    void readsTheDemoCustomers() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomerRepository repo;
        const QList<Customer> customers = awaitTask(repo.fetchCustomers());
        // A lower bound, so that the demo data can grow; the first name is what pins the order.
        QVERIFY(customers.size() >= 20);
        QCOMPARE(customers.first().name, u"Chinedu Okeke"_s);
        const QList<LoggedRequest> log = env.server()->requests();
        // One entry only: signInAs leaves no request in the log, so the counts in these tests are
        // those of the repository alone.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().method, u"GET"_s);
        QCOMPARE(log.first().path, u"/api/customers"_s);
        QCOMPARE(log.first().headers.value(u"authorization"_s), u"Bearer "_s + *env.auth().token());
    }

    // The outcome column holds the text of listOutcome, or just its beginning for errors. The HTTP
    // status is judged first, then the body's status field, and only then the data.
    void listAnswers_data() {
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // The status word is compared without regard to case.
        QTest::newRow("SUCCESS in capitals, empty list")
            << 200 << QByteArray(R"({"status":"SUCCESS","data":[]})") << "ok: ";
        QTest::newRow("success without data")
            << 200 << QByteArray(R"({"status":"success"})") << "ok: ";
        // Data that is missing or is not a list reads as no customers and not as an error.
        QTest::newRow("data an object")
            << 200 << QByteArray(R"({"status":"success","data":{"id":1}})") << "ok: ";
        QTest::newRow("entries that are not objects are skipped")
            << 201
            << QByteArray(
                   R"({"status":"success","data":[{"id":1,"name":"A"},"x",7,null,{"id":2,"name":"B"}]})")
            << "ok: A,B";
        QTest::newRow("404 even with a success body")
            << 404 << QByteArray(R"({"status":"success","data":[]})")
            << "Failed to fetch customers (404)";
        QTest::newRow("500 with an html page")
            << 500 << QByteArray("<html>down</html>") << "Failed to fetch customers (500)";
        QTest::newRow("error without message")
            << 200 << QByteArray(R"({"status":"error"})") << "Failed to fetch customers";
        QTest::newRow("error with message")
            << 200 << QByteArray(R"({"status":"error","message":"Plan expired"})")
            << "Plan expired";
        // Without a status field the answer is a failure, even though it carries a customer.
        QTest::newRow("no status")
            << 200 << QByteArray(R"({"data":[{"id":1}]})") << "Failed to fetch customers";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>ok</html>")
                                  << "Invalid response from the server";
        QTest::newRow("a list, not an object")
            << 200 << QByteArray(R"([{"id":1}])") << "Invalid response from the server";
        // Entries that are not objects are skipped, but an object with an id of the wrong type is
        // an error. The first customer, with a good id, is not returned either.
        QTest::newRow("an id as text fails the whole list")
            << 200 << QByteArray(R"({"status":"success","data":[{"id":1},{"id":"2"}]})")
            << "Unexpected response format: \"id\"";
        // Our sentence for the kind, never the HTTP client's own words.
        QTest::newRow("connection dropped")
            << 0 << QByteArray() << "No internet connection. Please try again.";
    }
    void listAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/customers"_s,
                               status ? answer(status, body) : dropped());
        const QString seen = listOutcome();
        // Errors are matched by their beginning, which lets a row leave out the rest of a longer
        // sentence. Successes are then compared in full, because "ok: " is also the beginning of
        // "ok: A,B" and would pass for an unexpected list.
        QVERIFY2(seen.startsWith(outcome), qPrintable(seen));
        if (outcome.startsWith(u"ok: "_s)) QCOMPARE(seen, outcome);
    }

    // A reminder needs a success status code, and an object in the body must also say success. An
    // empty body or a list has no such field to contradict the code, so there the code is enough.
    void reminderAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("success with the server's words")
            << 200 << QByteArray(R"({"status":"success","message":"Sent to ada@x.ng"})") << true
            << "Sent to ada@x.ng";
        QTest::newRow("success without message")
            << 200 << QByteArray(R"({"status":"Success"})") << true << "Reminder sent successfully";
        QTest::newRow("204 without a body")
            << 204 << QByteArray() << true << "Reminder sent successfully";
        QTest::newRow("200 with a list")
            << 200 << QByteArray("[1]") << true << "Reminder sent successfully";
        // An object without a status field is not a success even under a 200; its message is
        // reported as the reason for the refusal.
        QTest::newRow("200 with only a message")
            << 200 << QByteArray(R"({"message":"Queued"})") << false << "Queued";
        QTest::newRow("200 with status error, no message")
            << 200 << QByteArray(R"({"status":"error"})") << false << "Failed to send reminder";
        // A body that itself reports an error gives the sentence without a number. The number
        // appears when the body offers no usable reason, as with the HTML page or a claim of
        // success under a 403 or 500.
        QTest::newRow("422 with status error, no message")
            << 422 << QByteArray(R"({"status":"error"})") << false << "Failed to send reminder";
        QTest::newRow("422 with the server's reason")
            << 422 << QByteArray(R"({"status":"error","message":"No e-mail address"})") << false
            << "No e-mail address";
        QTest::newRow("500 with an html page")
            << 500 << QByteArray("<html>oops</html>") << false << "Failed to send reminder (500)";
        // A refused request did not remind anyone, whatever its body says.
        QTest::newRow("403 claiming success")
            << 403 << QByteArray(R"({"status":"success","message":"Sent"})") << false
            << "Failed to send reminder (403)";
        QTest::newRow("500 claiming success, no message")
            << 500 << QByteArray(R"({"status":"success"})") << false
            << "Failed to send reminder (500)";
    }
    void reminderAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/customers/1/send-reminder"_s,
                               answer(status, body));
        CustomerRepository repo;
        const ApiResult result = reminded(repo.sendReminder(1, u"Hello"_s));
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.message, message);
    }

    // A success whose body is not JSON is no answer of the server's (a captive portal's page, an
    // answer cut short): the reminder may have gone out, so it is neither sent nor refused.
    void reminderAnswerThatIsNotTheServers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("an HTML page")
            << QByteArray("<html><body>Sign in to the network</body></html>");
        // The text breaks off in the middle of a key, so the "success" before it must not be
        // trusted.
        QTest::newRow("cut short") << QByteArray("{\"status\":\"success\",\"mess");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n", 8);
    }
    void reminderAnswerThatIsNotTheServers() {
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/customers/1/send-reminder"_s, answer(200, body));
        QVERIFY_THROWS_EXCEPTION(UnreadWriteAnswer,
                                 awaitTask(CustomerRepository().sendReminder(1, u"Hello"_s)));
        // Exactly one request: the repository must not try again by itself, since the first
        // attempt may already have reminded the customer.
        QCOMPARE(env.server()->requests(u"POST"_s, u"/api/customers/1/send-reminder"_s).size(), 1);
    }

    // The message is sent as given; a blank one leaves the body empty.
    void reminderRequest_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("with a message")
            << " Hello Ada, pay up. " << QJsonObject{{"message", " Hello Ada, pay up. "}};
        // Three spaces count as blank and leave out the message key altogether, while the spaces
        // around real text in the row above are kept.
        QTest::newRow("blank message") << "   " << QJsonObject{};
        QTest::newRow("empty message") << "" << QJsonObject{};
    }
    // No route is overridden, so the demo server answers and its reply names the address of
    // customer 2. The test then checks the method, path, content type and body of the one request.
    void reminderRequest() {
        QFETCH(QString, message);
        QFETCH(QJsonObject, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomerRepository repo;
        const ApiResult result = reminded(repo.sendReminder(2, message));
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.message, u"Payment reminder sent to folake.adeyemi@example.ng."_s);
        const QList<LoggedRequest> log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().method, u"POST"_s);
        QCOMPARE(log.first().path, u"/api/customers/2/send-reminder"_s);
        QCOMPARE(log.first().headers.value(u"content-type"_s), u"application/json"_s);
        QCOMPARE(loggedBody(log.first()), body);
    }

    // The demo server refuses what a real one would: another business's customer, a customer
    // without an e-mail address.
    void demoRefusals() {
        // Customer 101 belongs to the other business and is reported as not found, which does not
        // reveal that it exists. Customer 11 is the signed-in business's own but has no address.
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomerRepository repo;
        QCOMPARE(reminded(repo.sendReminder(101, u"x"_s)),
                 ApiResult::error(u"Customer not found."_s));
        QCOMPARE(reminded(repo.sendReminder(11, u"x"_s)),
                 ApiResult::error(u"This customer has no e-mail address."_s));
    }

    // Only a missing token and a missing answer are failures rather than results; without a
    // token nothing is sent.
    void failuresOfTheExchange_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent");
        QTest::newRow("list without a token") << false << false << "User not authenticated" << 0;
        QTest::newRow("reminder without a token") << false << true << "User not authenticated" << 0;
        // The answer had begun: the reminder may have gone out.
        QTest::newRow("reminder, answer cut short")
            << true << true << "No answer came through after the request was sent" << 1;
    }
    // If nothing is thrown, seen stays empty and the comparison with the expected beginning fails,
    // so no separate QFAIL is needed. The request count then separates a call stopped before
    // sending (0) from one whose answer was lost (1).
    void failuresOfTheExchange() {
        QFETCH(bool, signedIn);
        QFETCH(bool, reminder);
        QFETCH(QString, message);
        QFETCH(int, sent);
        TestEnv env(true);
        if (signedIn) env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/customers/3/send-reminder"_s, dropped());
        CustomerRepository repo;
        QString seen;
        try {
            if (reminder)
                awaitTask(repo.sendReminder(3, u"Hello"_s));
            else
                awaitTask(repo.fetchCustomers());
        } catch (const AppError& e) {
            seen = e.message();
        }
        QVERIFY2(seen.startsWith(message), qPrintable(seen));
        QCOMPARE(env.server()->requests().size(), sent);
    }

    // Each business sees its own customers.
    void theSecondCompanyHasItsOwn() {
        TestEnv env(true);
        env.signInAs(DemoState::kOtherAdminEmail);
        CustomerRepository repo;
        const QList<Customer> customers = awaitTask(repo.fetchCustomers());
        QVERIFY(!customers.isEmpty());
        // The second business's customers have ids above 100, so a lower id here would belong to
        // the first business. For the same reason a reminder to customer 1 is refused below.
        for (const Customer& c : customers) QVERIFY2(c.id > 100, qPrintable(c.name));
        QCOMPARE(reminded(repo.sendReminder(1, u"x"_s)),
                 ApiResult::error(u"Customer not found."_s));
    }
};

}  // namespace tst_customer_repository

// As the test class is defined in this .cpp file, its moc output has to be included here, after
// the class.
OVRA_TEST_MAIN(tst_customer_repository::TestCustomerRepository)
#include "tst_customer_repository.moc"

#include "dev_server.h"
#include "repo/network_failure.h"
#include "repo/reports/reports_repository.h"
#include "repo/unread_write_answer.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_reports_repository {

using namespace Qt::Literals::StringLiterals;

namespace {
// The request of the form as the controller sends it.
QCoro::Task<QString> request(QString email = u"admin@ovra.test"_s, QString from = u"2025-03-01"_s,
                             QString to = u"2025-03-07"_s) {
    return ReportRepository().generateReport(from, to, email, u"cash"_s, u"transactions"_s);
}

// The text shown for the outcome: the success text, "unknown" for an accepted request whose
// answer could not be read, or "failed: " and the failure's message.
QString outcomeOf(QCoro::Task<QString> task) {
    try {
        return awaitTask(std::move(task));
    } catch (const UnreadWriteAnswer&) {
        return u"unknown"_s;
    } catch (const AppError& e) {
        return u"failed: "_s + e.message();
    }
}
}  // namespace

class TestReportsRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The body holds exactly the five texts in the order the server reads them, with the bearer
    // token and the JSON headers; the server's message comes back.
    void sendsTheForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(outcomeOf(request()),
                 u"Your transactions report is on its way to admin@ovra.test."_s);
        const QList<LoggedRequest> log = env.server()->requests();
        QCOMPARE(log.size(), 1);
        const LoggedRequest& r = log.first();
        QCOMPARE(r.method, u"POST"_s);
        QCOMPARE(r.path, u"/api/reports/generate"_s);
        QCOMPARE(
            r.body,
            QByteArray(
                R"({"email":"admin@ovra.test","report_type":"transactions",)"
                R"("date_from":"2025-03-01","date_to":"2025-03-07","payment_method":"cash"})"));
        QCOMPARE(r.headers.value(u"authorization"_s), u"Bearer "_s + *env.auth().token());
        QCOMPARE(r.headers.value(u"accept"_s), u"application/json"_s);
        QCOMPARE(r.headers.value(u"content-type"_s), u"application/json"_s);
        QCOMPARE(env.server()->withState(
                     [](DemoState& s) { return s.dashboard.generatedReports.size(); }),
                 1);
    }

    // What each answer gives: any status from 200 to 299 is success; the failure text comes
    // from the first field in "errors" with a message (in the server's order), else "message",
    // else the fixed sentence; a refusal that is not JSON is a server error with its body. A
    // success whose body is not a JSON object leaves the request's fate unknown.
    void answers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("message") << 200 << QByteArray(R"({"message":"Queued"})") << u"Queued"_s;
        QTest::newRow("202 without message")
            << 202 << QByteArray("{}") << u"Report generated successfully"_s;
        QTest::newRow("null message")
            << 201 << QByteArray(R"({"message":null})") << u"Report generated successfully"_s;
        QTest::newRow("empty message kept") << 200 << QByteArray(R"({"message":""})") << u""_s;
        QTest::newRow("number message") << 200 << QByteArray(R"({"message":5})") << u"5"_s;
        QTest::newRow("success not JSON") << 200 << QByteArray("OK") << u"unknown"_s;
        QTest::newRow("success cut short") << 200 << QByteArray("{\"mess") << u"unknown"_s;
        QTest::newRow("success a list") << 201 << QByteArray("[]") << u"unknown"_s;
        QTest::newRow("error page")
            << 500 << QByteArray("<h1>Down</h1>") << u"failed: Server error: <h1>Down</h1>"_s;
        QTest::newRow("errors in the server's order")
            << 422
            << QByteArray(
                   R"({"message":"Invalid","errors":{"report_type":["Type bad"],"email":["Email bad"]}})")
            << u"failed: Type bad"_s;
        QTest::newRow("first empty list skipped")
            << 422
            << QByteArray(R"({"message":"Invalid","errors":{"email":[],"date_to":["Range bad"]}})")
            << u"failed: Range bad"_s;
        QTest::newRow("errors without messages")
            << 422 << QByteArray(R"({"message":"Invalid","errors":{"email":[]}})")
            << u"failed: Invalid"_s;
        QTest::newRow("message only")
            << 403 << QByteArray(R"({"message":"Not allowed"})") << u"failed: Not allowed"_s;
        QTest::newRow("nothing") << 500 << QByteArray("{}")
                                 << u"failed: Failed to generate report"_s;
    }
    void answers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"POST"_s, u"/api/reports/generate"_s,
                               [status, body](const DevRequest&, DemoState&) {
                                   return DevResponse::raw(status, body, u"application/json"_s);
                               });
        QCOMPARE(outcomeOf(request()), outcome);
    }

    // The local server checks the form as the real one does.
    void serverValidation_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("e-mail without a domain")
            << u"nobody"_s << u"2025-03-01"_s << u"2025-03-07"_s
            << u"failed: The email field must be a valid email address."_s;
        QTest::newRow("reversed range")
            << u"a@b.co"_s << u"2025-03-08"_s << u"2025-03-07"_s
            << u"failed: The date to field must be a date after or equal to date from."_s;
        QTest::newRow("unreadable date")
            << u"a@b.co"_s << u"07/03/2025"_s << u"2025-03-07"_s
            << u"failed: The date from field must match the format Y-m-d."_s;
        QTest::newRow("e-mail first")
            << u""_s << u"x"_s << u"y"_s << u"failed: The email field is required."_s;
    }
    void serverValidation() {
        QFETCH(QString, email);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, outcome);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(outcomeOf(request(email, from, to)), outcome);
        QCOMPARE(env.server()->withState(
                     [](DemoState& s) { return s.dashboard.generatedReports.size(); }),
                 0);
    }

    // Without a token nothing is sent; with no answer the HTTP client's own words are the failure.
    void failsBeforeOrWithoutAnAnswer() {
        TestEnv env(true);
        QCOMPARE(outcomeOf(request()), u"failed: User not authenticated"_s);
        QVERIFY(env.server()->requests().isEmpty());
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(
            u"POST"_s, u"/api/reports/generate"_s,
            [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        // A POST whose answer was cut short: the server may have acted on it.
        QCOMPARE(outcomeOf(request()), u"failed: %1"_s.arg(NetworkFailure::standardText(
                                           HttpClient::Transport::OutcomeUnknown, {})));
    }
};

}  // namespace tst_reports_repository

OVRA_TEST_MAIN(tst_reports_repository::TestReportsRepository)
#include "tst_reports_repository.moc"

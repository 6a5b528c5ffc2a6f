/*
 * Drives the support ticket repository against the local server: listing, one ticket, creating,
 * replying and sending a file. The table tests name an operation by a text; run() performs it, and
 * indexOf() finds the method and path to override in two parallel arrays. The Fixture supplies a
 * signed-in session and a picture on disk, which the attachment operation needs. Between them the
 * tests cover the requests sent, the unwrapping of answers, the separation between two businesses,
 * and the different failures for refused, unreadable and lost answers.
 */
#include "dev_server.h"
#include "repo/malformed_response.h"
#include "repo/network_failure.h"
#include "repo/support/support_repository.h"
#include "repo/unread_write_answer.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <functional>
#include <memory>

namespace tst_support_repository {

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs one repository operation by name against ticket 1 (a file in `dir` for the attachment).
QCoro::Task<QJsonValue> run(SupportRepository& repo, QString op, QString dir) {
    // Each branch reduces its result to a JSON value so that one table can compare them: the list
    // gives its number of tickets, the single ticket its id.
    if (op == "list"_L1) {
        const auto page = co_await repo.fetchTickets();
        co_return QJsonValue(int(page.data.size()));
    }
    if (op == "details"_L1) co_return co_await repo.fetchTicketDetails(1);
    if (op == "ticket"_L1) {
        const SupportTicket ticket = co_await repo.fetchTicket(1);
        // A ticket without an id shows up as -1 instead of an access to an empty optional.
        co_return QJsonValue(ticket.id.value_or(-1));
    }
    if (op == "create"_L1) co_return co_await repo.createTicket(u"Hello"_s, u"Hello"_s, u"Other"_s);
    if (op == "reply"_L1) co_return co_await repo.sendReply(u"Thanks"_s, 1);
    // The fallback for names not matched above, meant for "attachment". The picture must already
    // be in the directory; the Fixture puts it there.
    co_return co_await repo.sendAttachment(dir + u"/shot.png"_s, u"See"_s, 1);
}

// Writes a file for a test and gives its path. A file that cannot be opened ends the whole
// program, since the tests that send it would otherwise fail for the wrong reason.
QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    // The QFile closes as it goes out of scope, which flushes the bytes before the caller uses the
    // path.
    return path;
}

// Gives the message of an AppError, or a fixed text when the call succeeds. Other exceptions are
// not caught and reach the test itself.
QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const AppError& e) {
        return e.message();
    }
    return u"(no failure)"_s;
}

// Goes with kPatterns entry by entry, in the order of the names in indexOf(). The three lists must
// change together: "reply" is 3, which gives POST and the replies path of ticket 1.
const char* kMethods[] = {"GET", "GET", "POST", "POST", "POST", "GET"};
const char* kPatterns[] = {"/api/support-tickets",           "/api/support-tickets/1",
                           "/api/support-tickets",           "/api/support-tickets/1/replies",
                           "/api/support-tickets/1/replies", "/api/support-tickets/1"};

// An unknown name gives -1, which must not be used as an index into the arrays above.
int indexOf(const QString& op) {
    const QStringList ops{u"list"_s,  u"details"_s,    u"create"_s,
                          u"reply"_s, u"attachment"_s, u"ticket"_s};
    // The cast is needed because Qt gives the position as a wider type than int.
    return int(ops.indexOf(op));
}
}  // namespace

// Most tests start from a Fixture of their own, so tickets created or answers replaced in one test
// do not carry over to the next.
class TestSupportRepository : public QObject {
    Q_OBJECT

    // Signed in as the demo admin, with a picture to send.
    struct Fixture {
        // The environment is built first, then the session and the picture are set up in it.
        Fixture() : env(true) {
            env.signInAs(DemoState::kAdminEmail);
            writeFile(env.dir(), u"shot.png"_s, "\x89PNG\r\n\x1a\n....");
        }
        // Members are built in the order of declaration and destroyed in reverse, so the
        // environment exists before the repository and outlives it.
        TestEnv env;
        SupportRepository repo;
    };

private Q_SLOTS:
    void listsTheFirstPageWithTheToken() {
        Fixture f;
        QMap<QString, QString> query;
        QByteArray answer;
        // Captured by reference, so assigning a new text to "answer" changes what this one
        // override gives to the later reads.
        f.env.server()->override(u"GET"_s, u"/api/support-tickets"_s,
                                 [&](const DevRequest& r, DemoState&) {
                                     query = r.query;
                                     return DevResponse::raw(200, answer, u"application/json"_s);
                                 });
        // The page holds two tickets while "total" says 31, which shows that a total given by the
        // server is used instead of the count.
        answer =
            R"({"status":"success","data":{"data":[{"id":4,"subject":"A"},{"id":9}],"current_page":1,"last_page":3,
                     "total":31,"next_page_url":"/api/support-tickets?page=2","prev_page_url":null}})";
        const auto page = awaitTask(f.repo.fetchTickets());
        QCOMPARE(query.value(u"page"_s), u"1"_s);
        QCOMPARE(page.data.size(), 2);
        QCOMPARE(page.data.at(0).id.value_or(0), 4);
        QCOMPARE(page.currentPage, 1);
        QCOMPARE(page.lastPage, 3);
        QCOMPARE(page.total, 31);
        const LoggedRequest sent = f.env.server()->requests().constLast();
        QVERIFY(sent.headers.value(u"authorization"_s).startsWith(u"Bearer "_s));
        QCOMPARE(sent.headers.value(u"accept"_s), u"application/json"_s);
        // This read sends no content type, as it has no body.
        QVERIFY(!sent.headers.contains(u"content-type"_s));

        // Without page numbers: page 1 of 1, the total counted.
        answer = R"({"data":{"data":[{"id":1},{"id":2},{"id":3}]}})";
        const auto bare = awaitTask(f.repo.fetchTickets());
        QCOMPARE(bare.currentPage, 1);
        QCOMPARE(bare.lastPage, 1);
        QCOMPARE(bare.total, 3);
        // An answer without "data" is an empty page, not a failure.
        answer = R"({"status":"success"})";
        QCOMPARE(awaitTask(f.repo.fetchTickets()).data.size(), 0);
    }

    void theDemoServerSeedsTickets() {
        Fixture f;
        const auto page = awaitTask(f.repo.fetchTickets());
        QCOMPARE(page.data.size(), 5);
        QCOMPARE(page.total, 5);
    }

    // Another business's admin sees only their own conversations, and neither the first
    // business's tickets nor its files.
    void anotherBusinessSeesOnlyItsOwn() {
        Fixture f;
        const auto ours = awaitTask(f.repo.fetchTickets());
        QVERIFY(!ours.data.isEmpty());
        // Taking the id out of the optional relies on the seeded ticket having one; the check
        // above makes sure there is a first ticket.
        const qint64 ourTicket = *ours.data.constFirst().id;
        QString ourFile;
        // Ends with the first document of the last ticket that has one; which ticket it is does
        // not matter.
        for (const SupportTicket& t : ours.data)
            if (!t.supportingDocs.isEmpty()) ourFile = t.supportingDocs.constFirst();
        QVERIFY(!ourFile.isEmpty());
        QNetworkAccessManager net;
        // Fetches the file with the token of whoever is signed in at the time of the call, so the
        // same lambda asks as the first admin and later as the second. It gives 0 when no answer
        // arrives in time, which matches neither expected code.
        const auto fileStatus = [&] {
            QNetworkRequest request(QUrl(f.env.server()->baseUrl() + u"/storage/"_s + ourFile));
            request.setRawHeader("Authorization", "Bearer " + f.env.auth().token()->toUtf8());
            std::unique_ptr<QNetworkReply> reply(net.get(request));
            if (!waitUntil([&] { return reply->isFinished(); })) return 0;
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        // Shows that the file can be fetched by its owner, so that the 404 at the end means it is
        // withheld and not that it is absent.
        QCOMPARE(fileStatus(), 200);

        // Replaces the session in the same environment, so both admins ask the same server with
        // the same data.
        f.env.signInAs(DemoState::kOtherAdminEmail);
        const auto theirs = awaitTask(f.repo.fetchTickets());
        QVERIFY(!theirs.data.isEmpty());
        for (const SupportTicket& t : theirs.data) {
            // The company is optional; a ticket without one differs from the expected value and
            // fails here.
            QCOMPARE(t.companyId, std::optional<qint64>(DemoState::kOtherCompanyId));
            QVERIFY(t.id != ourTicket);
        }
        // The other business's ticket is answered like one that does not exist.
        QCOMPARE(errorOf([&] { awaitTask(f.repo.fetchTicketDetails(ourTicket)); }),
                 u"Failed to load ticket details: 404"_s);

        QCOMPARE(fileStatus(), 404);
    }

    // One ticket of the wrong shape fails the whole list, and so do page members of the wrong type.
    void listTypeMismatches_data() {
        QTest::addColumn<QByteArray>("body");
        // The first ticket is well formed; the second alone, with "2" as a text, makes the read
        // fail.
        QTest::newRow("ticket id as text")
            << QByteArray(R"({"data":{"data":[{"id":1},{"id":"2"}]}})");
        QTest::newRow("data not an object") << QByteArray(R"({"data":[]})");
        QTest::newRow("tickets not a list") << QByteArray(R"({"data":{"data":{}}})");
        QTest::newRow("ticket not an object") << QByteArray(R"({"data":{"data":[1]}})");
        QTest::newRow("page as text") << QByteArray(R"({"data":{"data":[],"current_page":"1"}})");
        QTest::newRow("next page as number")
            << QByteArray(R"({"data":{"data":[],"next_page_url":2}})");
        QTest::newRow("answer a list") << QByteArray(R"([])");
        QTest::newRow("not JSON") << QByteArray("<html>");
    }
    void listTypeMismatches() {
        QFETCH(QByteArray, body);
        Fixture f;
        f.env.server()->override(u"GET"_s, u"/api/support-tickets"_s,
                                 [body](const DevRequest&, DemoState&) {
                                     return DevResponse::raw(200, body, u"application/json"_s);
                                 });
        // The macro also accepts types derived from AppError, so the rows require a failure of
        // that family without fixing which one.
        QVERIFY_THROWS_EXCEPTION(AppError, awaitTask(f.repo.fetchTickets()));
    }

    void refusedAnswers_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("list") << "list" << 500 << "Failed to load tickets: 500";
        // The list read takes 200 alone, although 201 is accepted for the writes further down.
        QTest::newRow("list 201 is not success") << "list" << 201 << "Failed to load tickets: 201";
        QTest::newRow("details") << "details" << 404 << "Failed to load ticket details: 404";
        // The "ticket" and "details" operations read the same address and share the failure text.
        QTest::newRow("ticket") << "ticket" << 404 << "Failed to load ticket details: 404";
        QTest::newRow("create") << "create" << 422 << "Failed to create ticket: 422";
        QTest::newRow("reply") << "reply" << 403 << "Failed to send reply: 403";
        // Only the attachment's failure repeats the body after the code; the others leave "boom"
        // out.
        QTest::newRow("attachment carries the body")
            << "attachment" << 500 << "Failed to send attachment: 500 {\"message\":\"boom\"}";
    }
    void refusedAnswers() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QString, message);
        Fixture f;
        const int i = indexOf(op);
        // The Fixture's picture exists, so the attachment operation gets as far as this answer.
        f.env.server()->override(
            QString::fromLatin1(kMethods[i]), QString::fromLatin1(kPatterns[i]),
            [status](const DevRequest&, DemoState&) {
                return DevResponse::json(status, QJsonObject{{u"message"_s, u"boom"_s}});
            });
        QCOMPARE(errorOf([&] { awaitTask(run(f.repo, op, f.env.dir())); }), message);
    }

    void successAnswersAreUnwrapped_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("data") << "details" << 200
                              << QByteArray(R"({"status":"success","data":{"id":1}})")
                              << QByteArray(R"({"id":1})");
        // The operation gives the id of the decoded ticket, hence 1 and not the object.
        QTest::newRow("the ticket read")
            << "ticket" << 200 << QByteArray(R"({"status":"success","data":{"id":1}})")
            << QByteArray("1");
        // A "data" key holding null is unwrapped to null; only when the key is missing, as in the
        // next row, is the whole answer given.
        QTest::newRow("null data")
            << "details" << 200 << QByteArray(R"({"data":null})") << QByteArray("null");
        QTest::newRow("no data") << "create" << 201 << QByteArray(R"({"id":5})")
                                 << QByteArray(R"({"id":5})");
        // A body of blanks alone counts as an empty object, so a reply the server accepted without
        // a body is a success.
        QTest::newRow("empty body") << "reply" << 200 << QByteArray("  ") << QByteArray("{}");
        QTest::newRow("a list") << "attachment" << 201 << QByteArray(R"([1])") << QByteArray("[1]");
    }
    void successAnswersAreUnwrapped() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, result);
        Fixture f;
        const int i = indexOf(op);
        f.env.server()->override(QString::fromLatin1(kMethods[i]),
                                 QString::fromLatin1(kPatterns[i]),
                                 [status, body](const DevRequest&, DemoState&) {
                                     return DevResponse::raw(status, body, u"application/json"_s);
                                 });
        const QJsonValue answer = awaitTask(run(f.repo, op, f.env.dir()));
        // A JSON document holds a list or an object at its top, so bare values such as 1 and null
        // are wrapped in a list to be parsed and then taken out again.
        QCOMPARE(QJsonDocument::fromJson("[" + result + "]").array().first(), answer);
    }

    void notJsonFailsWithTheReadersText() {
        Fixture f;
        f.env.server()->override(
            u"GET"_s, u"/api/support-tickets/1"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::raw(200, "<html>oops</html>", u"text/html"_s);
            });
        // For a read, an unreadable 200 is simply a malformed answer; asking again changes nothing
        // on the server. The writes below raise a different type.
        QVERIFY_THROWS_EXCEPTION(MalformedResponse, awaitTask(f.repo.fetchTicketDetails(1)));
    }

    // A write the server accepted with a body that cannot be read (a captive portal's page, JSON
    // cut short) may have been carried out: neither stored nor refused.
    void anAcceptedWriteWithoutItsAnswerIsUnknown_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ticket, a page") << "create" << 200 << QByteArray("<html>portal</html>");
        // The beginning of a proper answer, broken off inside the object, so it cannot be parsed
        // although the code is 201.
        QTest::newRow("reply, cut short") << "reply" << 201 << QByteArray(R"({"data":{"id")");
        QTest::newRow("file, a page") << "attachment" << 201 << QByteArray("<h1>Hi</h1>");
    }
    void anAcceptedWriteWithoutItsAnswerIsUnknown() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Fixture f;
        const int i = indexOf(op);
        f.env.server()->override(QString::fromLatin1(kMethods[i]),
                                 QString::fromLatin1(kPatterns[i]),
                                 [status, body](const DevRequest&, DemoState&) {
                                     return DevResponse::raw(status, body, u"text/html"_s);
                                 });
        // A separate type lets a caller tell this uncertain state from a refusal, after which
        // sending again could not create a duplicate.
        QVERIFY_THROWS_EXCEPTION(UnreadWriteAnswer, awaitTask(run(f.repo, op, f.env.dir())));
    }

    void withoutTokenNothingIsSent_data() {
        QTest::addColumn<QString>("op");
        for (const char* op : {"list", "details", "create", "reply", "attachment", "ticket"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void withoutTokenNothingIsSent() {
        QFETCH(QString, op);
        // The Fixture is not used here because it signs in.
        TestEnv env(true);
        // The file must exist, or the attachment operation could fail for its absence instead of
        // the missing token.
        writeFile(env.dir(), u"shot.png"_s, "x");
        SupportRepository repo;
        QCOMPARE(errorOf([&] { awaitTask(run(repo, op, env.dir())); }),
                 u"User not authenticated"_s);
        QVERIFY(env.server()->requests().isEmpty());
    }

    void networkFailuresPassThrough() {
        Fixture f;
        f.env.server()->override(
            u"POST"_s, u"/api/support-tickets"_s,
            [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        // A dropped connection keeps its own type instead of becoming a refusal with a status code
        // or an unread answer.
        QVERIFY_THROWS_EXCEPTION(NetworkFailure,
                                 awaitTask(f.repo.createTicket(u"a"_s, u"a"_s, u"Other"_s)));
    }

    void createAndReplyBodies() {
        Fixture f;
        // The arguments are the message, the subject and the type of issue, in that order, while
        // the body puts the subject first. Swapping the two texts would still compile.
        const QJsonValue created =
            awaitTask(f.repo.createTicket(u"Till is stuck"_s, u"Till"_s, u"POS"_s));
        const LoggedRequest create = f.env.server()->requests().constLast();
        QCOMPARE(create.method, u"POST"_s);
        QCOMPARE(create.path, u"/api/support-tickets"_s);
        QCOMPARE(
            create.body,
            QByteArray(
                R"({"subject":"Till","first_message":"Till is stuck","type_of_issue":"POS"})"));
        QCOMPARE(create.headers.value(u"content-type"_s), u"application/json"_s);
        QVERIFY(create.headers.value(u"authorization"_s).startsWith(u"Bearer "_s));
        // The server's "data" is already unwrapped, so the id is at the top. A missing id reads as
        // 0, which the next check refuses.
        const qint64 id = created.toObject().value(u"id"_s).toInteger();
        QVERIFY(id > 0);

        awaitTask(f.repo.sendReply(u"Any news?"_s, id));
        const LoggedRequest reply = f.env.server()->requests().constLast();
        QCOMPARE(reply.path, u"/api/support-tickets/%1/replies"_s.arg(id));
        // The JSON reply marks the sender with false; the attachment form sends the same field as
        // the text "0".
        QCOMPARE(reply.body, QByteArray(R"({"message":"Any news?","is_support":false})"));
        QCOMPARE(reply.headers.value(u"content-type"_s), u"application/json"_s);
    }

    void attachmentForm_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentMessage");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("bytes");
        // The zeros at the end are digit characters. A real zero byte would end the text here,
        // because no length is given.
        const QByteArray png("\x89PNG\r\n\x1a\n0000");
        const QByteArray pdf("%PDF-1.4\n");
        // The blanks around the message are trimmed, while the one inside the file name is kept.
        QTest::newRow("picture") << "shop photo.png"
                                 << "  Here it is "
                                 << "Here it is"
                                 << "image/png" << png;
        // Three blanks are sent as a single one, so the field is neither empty nor left out.
        QTest::newRow("blank message is one space") << "invoice.pdf"
                                                    << "   "
                                                    << " "
                                                    << "application/pdf" << pdf;
        QTest::newRow("unknown type")
            << "data.zzq"
            << "x"
            << "x"
            << "application/octet-stream" << QByteArray("\x01\x02\x03\x04", 4);
        // The type is that of the extension alone, whatever the file holds.
        QTest::newRow("picture without extension") << "photo"
                                                   << "x"
                                                   << "x"
                                                   << "application/octet-stream" << png;
        // PDF bytes under a .png name are still announced as image/png.
        QTest::newRow("document named as a picture") << "scan.png"
                                                     << "x"
                                                     << "x"
                                                     << "image/png" << pdf;
    }
    void attachmentForm() {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        QFETCH(QString, sentMessage);
        QFETCH(QString, type);
        QFETCH(QByteArray, bytes);
        Fixture f;
        const QString path = writeFile(f.env.dir(), fileName, bytes);
        // Stays empty until the handler runs, which tells a request that did not arrive from one
        // with empty fields.
        std::optional<DevRequest> seen;
        // The pattern takes any ticket number, so the check of the path below is what proves that
        // ticket 3 was addressed.
        f.env.server()->override(
            u"POST"_s, u"/api/support-tickets/([^/]+)/replies"_s,
            [&seen](const DevRequest& r, DemoState&) {
                seen = r;
                // An answer the repository accepts, so that the call returns and the captured
                // request can be examined.
                return DevResponse::json(201, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, 1}}}});
            });
        awaitTask(f.repo.sendAttachment(path, message, 3));
        // Has to come first: a failed check leaves the test before the empty optional is
        // dereferenced.
        QVERIFY(seen);
        QCOMPARE(seen->path, u"/api/support-tickets/3/replies"_s);
        QCOMPARE(seen->formFields.value(u"message"_s), sentMessage);
        QCOMPARE(seen->formFields.value(u"is_support"_s), u"0"_s);
        QCOMPARE(seen->files.size(), 1);
        QCOMPARE(seen->files.first().field, u"attachments[]"_s);
        QCOMPARE(seen->files.first().filename, fileName);  // the file's own name, never the path
        QCOMPARE(seen->files.first().contentType, type);
        // The bytes arrive unchanged, including those that are not text.
        QCOMPARE(seen->files.first().content, bytes);
        QVERIFY(seen->header(u"authorization"_s).startsWith(u"Bearer "_s));
        // Only the beginning is compared, because the boundary between the parts follows it.
        QVERIFY(seen->header(u"content-type"_s).startsWith(u"multipart/form-data"_s));
    }

    void aMissingFileIsNotSent() {
        Fixture f;
        // Empties the log so that the check at the end concerns this call alone.
        f.env.server()->clearLog();
        QVERIFY_THROWS_EXCEPTION(
            AppError, awaitTask(f.repo.sendAttachment(f.env.dir() + u"/gone.png"_s, u"x"_s, 1)));
        QVERIFY(f.env.server()->requests().isEmpty());
    }
};

}  // namespace tst_support_repository

OVRA_TEST_MAIN(tst_support_repository::TestSupportRepository)
#include "tst_support_repository.moc"

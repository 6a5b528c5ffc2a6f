/*
 * Feeds one ticket reader several answers in turn and checks each result against a plain read of
 * the same body through the whole JSON document. Both reads end as an Outcome, a ticket or a
 * failure text, so a failure can be compared just as a ticket can. The rows also give how many
 * replies the reader had to read in the last answer, which shows what it took over from earlier
 * ones. A second test pins the texts themselves, because two reads that were wrong in the same way
 * would still be equal.
 */
#include "platform/http_client.h"
#include "repo/malformed_response.h"
#include "repo/support/support_repository.h"
#include "repo/support/ticket_answer_reader.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

#include <optional>

namespace tst_ticket_answer_reader {

using namespace Qt::Literals::StringLiterals;

namespace {
// Replies are fixed bytes, so a reply used in two answers of a row is identical in both unless the
// row changes it on purpose.
const QByteArray r1 =
    R"({"id":1,"ticket_id":7,"user_id":3,"message":"Hello","is_support":false,"created_at":"2026-01-01T08:00:00Z"})";
// Braces, brackets and quotes inside a text.
const QByteArray r2 =
    "{\"id\":2,\"ticket_id\":7,\"user_id\":9,\"message\":\"Which version? } ] \\\" { [\","
    "\"is_support\":true,\"created_at\":\"2026-01-01T08:01:30Z\"}";
// Has the id and time of r2 and differs only in its message, so an equal id is not enough to take
// a reply as unchanged.
const QByteArray r2Edited =
    R"({"id":2,"ticket_id":7,"user_id":9,"message":"Which version of the app?","is_support":true,"created_at":"2026-01-01T08:01:30Z"})";
// The escapes reach the reader as JSON escapes: the message must come out as café, one backslash
// and "done" in quotes. This reply has no "is_support" and is the one with attachments.
const QByteArray r3 =
    "{\"id\":3,\"ticket_id\":7,\"user_id\":3,\"message\":\"caf\\u00e9 \\\\ \\\"done\\\"\","
    "\"created_at\":\"2026-01-01T08:03:00Z\","
    "\"attachments\":[\"/support-tickets/attachments/3-a.pdf\"]}";
// The text stands under "reply" instead of "message"; the last test expects it in the message
// field all the same.
const QByteArray r4 =
    R"({"id":4,"ticket_id":7,"user_id":9,"reply":"Thanks, all fine now","is_support":true,"created_at":"2026-01-01T08:04:30Z"})";

// A details answer of ticket 7 with `replies`; `members` go into the ticket before them.
QByteArray answer(const QByteArrayList& replies, const QByteArray& members = {}) {
    // `members` must end with a comma, because "public_replies" follows directly. They may repeat
    // a name already written, as the rows that pass another "subject" do.
    return R"({"status":"success","data":{"id":7,"user_id":3,"subject":"Till froze",)"
           R"("first_message":"The till froze.","created_at":"2026-01-01T07:59:00Z",)" +
           members + R"("public_replies":[)" + replies.join(',') + "]}}";
}

QByteArray indented(const QByteArray& body) {
    // Parsing and writing again keeps the values but changes the bytes: spacing is added and
    // QJsonObject puts the members in key order.
    return QJsonDocument::fromJson(body).toJson(QJsonDocument::Indented);
}

ApiResponse ok(const QByteArray& body) {
    ApiResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

// What reading gave: the ticket, or the failure's kind and text.
struct Outcome {
    // Empty after a failure, while `failure` stays empty after a success.
    std::optional<SupportTicket> ticket;
    QString failure;

    // Runs the read inside the try, so a failure becomes a value and the test can go on to compare
    // it. Exceptions of other types pass through and fail the test.
    template <typename Read>
    static Outcome of(Read read) {
        Outcome out;
        try {
            out.ticket = read();
        } catch (const MalformedResponse& e) {
            // The prefix keeps the kind of failure in the text: a malformed answer and another
            // AppError with the same message do not compare equal.
            out.failure = u"malformed: "_s + e.message();
        } catch (const AppError& e) {
            out.failure = e.message();
        }
        return out;
    }
};
}  // namespace

class TestTicketAnswerReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One reader reads the answers of a row in turn, as a poll brings them: each gives what the
    // answer read through the document gives, and the last one reads only the replies that it
    // does not share with the answer before (-1: not counted).
    void readsAsTheDocumentDoes_data() {
        QTest::addColumn<QByteArrayList>("answers");
        QTest::addColumn<int>("lastRead");
        QTest::newRow("a first answer") << QByteArrayList{answer({r1, r2, r3})} << 3;
        QTest::newRow("the same answer again")
            << QByteArrayList{answer({r1, r2, r3}), answer({r1, r2, r3})} << 0;
        QTest::newRow("one new reply")
            << QByteArrayList{answer({r1, r2, r3}), answer({r1, r2, r3, r4})} << 1;
        // The longer members push the replies to a later place in the body, yet r1 and r2 still
        // count as known and only r3 is read.
        QTest::newRow("one new reply and the ticket's own members changed")
            << QByteArrayList{answer({r1, r2}, R"("updated_at":"2026-01-01T08:02:00Z",)"),
                              answer({r1, r2, r3}, R"("status":"closed","subject":"Fixed",)"
                                                   R"("updated_at":"2026-01-01T08:03:00Z",)")}
            << 1;
        // r3 comes after the edited reply and is still shared, hence 1 and not 2.
        QTest::newRow("a reply edited in the middle")
            << QByteArrayList{answer({r1, r2, r3}), answer({r1, r2Edited, r3})} << 1;
        // Both replies were in the answer before, but each has moved up one place. The expected 2
        // means that a reply is known by its bytes at its place in the list, not by its id.
        QTest::newRow("a reply gone from the start")
            << QByteArrayList{answer({r1, r2, r3}), answer({r2, r3})} << 2;
        QTest::newRow("replies shorter than before")
            << QByteArrayList{answer({r1, r2, r3}), answer({r1})} << 0;
        // 3 and not 1: r1 and r2 hold the same values as before, but their bytes differ.
        QTest::newRow("written with other spacing")
            << QByteArrayList{answer({r1, r2}), indented(answer({r1, r2, r3}))} << 3;
        QTest::newRow("\"ticket\" null stands for nothing")
            << QByteArrayList{answer({r1}), answer({r1, r2}, R"("ticket":null,)")} << 1;
        // 1 and not 3: what is known of r1 and r2 outlasts the answer in between, which has no
        // replies.
        QTest::newRow("after an answer of another shape")
            << QByteArrayList{answer({r1, r2}), "{\"data\":{\"ticket\":{\"id\":7}}}",
                              answer({r1, r2, r3})}
            << 1;
        // Shapes read through the document.
        QTest::newRow("the ticket under \"ticket\"")
            << QByteArrayList{answer({r1}),
                              "{\"data\":{\"id\":1,\"ticket\":{\"id\":7,"
                              "\"public_replies\":[" +
                                  r1 + "," + r2 + "]}}}"}
            << 2;
        // Reading through the document counts shared replies too: r1 was in the answer before and
        // is still counted.
        QTest::newRow("no \"data\"")
            << QByteArrayList{answer({r1}), "{\"id\":7,\"public_replies\":[" + r1 + "]}"} << 1;
        // The two differ in id and replies, so picking another one than the document does would
        // show in the comparison.
        QTest::newRow("\"data\" twice")
            << QByteArrayList{answer({r1}), "{\"data\":{\"id\":7,\"public_replies\":[" + r1 +
                                                "]},\"data\":{\"id\":8,\"public_replies\":[" + r1 +
                                                "," + r2 + "]}}"}
            << -1;
        QTest::newRow("replies twice")
            << QByteArrayList{answer({r1}), "{\"data\":{\"id\":7,\"public_replies\":[" + r1 +
                                                "],\"public_replies\":[" + r2 + "]}}"}
            << -1;
        // The name is "data" once unescaped, so a search for the plain bytes would miss it.
        QTest::newRow("an escaped member name")
            << QByteArrayList{answer({r1}),
                              "{\"d\\u0061ta\":{\"id\":7,\"public_replies\":[" + r1 + "]}}"}
            << -1;
        QTest::newRow("replies null")
            << QByteArrayList{answer({r1}), R"({"data":{"id":7,"public_replies":null}})"} << 0;
        QTest::newRow("\"data\" null") << QByteArrayList{answer({r1}), R"({"data":null})"} << -1;
        QTest::newRow("an empty body") << QByteArrayList{answer({r1}), " "} << 0;
        // Failures: the same as through the document.
        QTest::newRow("a new reply of the wrong type")
            << QByteArrayList{answer({r1, r2}), answer({r1, r2, R"({"id":3,"user_id":"x"})"})}
            << -1;
        QTest::newRow("a reply that is not an object")
            << QByteArrayList{answer({r1}), answer({r1, "5"})} << -1;
        QTest::newRow("a ticket member of the wrong type")
            << QByteArrayList{answer({r1}), answer({r1, r2}, R"("subject":5,)")} << -1;
        QTest::newRow("a new reply that is not JSON")
            << QByteArrayList{answer({r1}), answer({r1, R"({"id":2,"message":tru})"})} << -1;
        // The byte 0xff cannot occur in UTF-8, so the text is broken although its quotes and
        // braces are in order.
        QTest::newRow("a new reply with a broken text")
            << QByteArrayList{answer({r1}), answer({r1, "{\"id\":2,\"message\":\"\xff\"}"})} << -1;
        // Cuts off the closing "]}}". Both replies are whole and known, but the read must still
        // fail as the document does.
        QTest::newRow("cut short after known replies")
            << QByteArrayList{answer({r1, r2}), answer({r1, r2}).chopped(3)} << -1;
        QTest::newRow("something after the answer")
            << QByteArrayList{answer({r1, r2}), answer({r1, r2}) + "x"} << -1;
    }
    void readsAsTheDocumentDoes() {
        QFETCH(QByteArrayList, answers);
        QFETCH(int, lastRead);
        // Lives across the loop, since the counts depend on what it keeps from one body to the
        // next. Each row starts with a new one.
        TicketAnswerReader reader;
        for (const QByteArray& body : answers) {
            // The expected outcome comes from this body alone; the answers before it play no part.
            const Outcome expected =
                Outcome::of([&] { return SupportRepository::readTicketAnswer(ok(body)); });
            const Outcome got = Outcome::of([&] { return reader.read(ok(body)); });
            QCOMPARE(got.failure, expected.failure);
            QVERIFY2(got.ticket == expected.ticket, body.constData());
        }
        // The count is that of the last read, not a sum: the row with the same answer twice ends
        // at 0, not 3.
        if (lastRead >= 0) QCOMPARE(reader.repliesRead(), lastRead);
    }

    // What the replies read as, so that equal outcomes above mean something.
    void aNewReplyReadsAsWritten() {
        TicketAnswerReader reader;
        // The result is dropped; this read only makes r1 and r3 known, so that the next ticket
        // mixes kept replies with the newly read r2Edited and r4.
        reader.read(ok(answer({r1, r2, r3})));
        const SupportTicket ticket = reader.read(ok(answer({r1, r2Edited, r3, r4})));
        QCOMPARE(ticket.id, std::optional<qint64>(7));
        QCOMPARE(ticket.publicReplies.size(), 4);
        QCOMPARE(ticket.publicReplies.at(1).message, std::optional(u"Which version of the app?"_s));
        QCOMPARE(ticket.publicReplies.at(2).message, std::optional(u"café \\ \"done\""_s));
        QCOMPARE(ticket.publicReplies.at(3).message, std::optional(u"Thanks, all fine now"_s));
        QCOMPARE(ticket.publicReplies.at(3).isSupport, true);
    }
};

}  // namespace tst_ticket_answer_reader

OVRA_TEST_APPLESS_MAIN(tst_ticket_answer_reader::TestTicketAnswerReader)
#include "tst_ticket_answer_reader.moc"

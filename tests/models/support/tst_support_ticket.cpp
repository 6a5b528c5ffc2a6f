/*
 * Checks how a support ticket and its replies are read from JSON and what short texts a ticket
 * offers for display. Small JSON samples go through SupportTicket::fromJson or
 * SupportReply::fromJson, and the tests then look at the fields, at titleText and subtitleText, or
 * at the copy made by copyWith. Much of it pins down which of several keys wins, and where a bad
 * value is an error and where it merely counts as absent. The tests share no state, so a slot can
 * be run alone; the tables come from the matching _data slots.
 */
#include "models/support/support_reply_model.h"
#include "models/support/support_ticket.h"
#include "models/support/support_user_model.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace tst_support_ticket {

using namespace Qt::Literals::StringLiterals;

namespace {
// Text that does not parse gives an empty object without a word, so a typo in a sample shows up as
// absent fields and not as a parse error.
QJsonObject object(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The text is wrapped in a list before parsing because QJsonDocument holds an object or a list at
// the top, not a bare value. For example, 12 becomes [12], whose first element is the number 12.
QJsonValue value(const char* text) {
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

QString repeated(QChar c, int n) {
    return QString(n, c);
}
}  // namespace

class TestSupportTicket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every field under its key, and the multi-key fields in their order.
    void readsEveryField() {
        const SupportTicket t = SupportTicket::fromJson(object(R"({
            "id": 7, "ticket_number": "TCK-0007", "user_id": 3, "company_id": 1, "subject": "Till",
            "type_of_issue": "POS", "priority": "high", "status": "open", "first_message": "Hello",
            "supporting_document": "  a.png ", "contact_phone": "+234", "resolved_at": "2026-01-02T10:00:00Z",
            "closed_at": null, "created_at": "2026-01-01 09:30:00", "updated_at": "2026-01-03T08:00:00.123456+01:00",
            "user": {"id": 3, "fullName": "Ada", "email": "a@b.c", "phoneNumber": null, "businessName": "Shop",
                     "role": "Admin", "profileImageUrl": null},
            "public_replies": [{"id": 1, "ticket_id": 7, "user_id": 9, "message": "Hi", "created_at": "2026-01-02T11:00:00Z",
                                "is_support": true, "attachments": ["x.pdf"]}],
            "latest_message": "Latest", "lastMessage": "ignored", "unread": 2, "last_read_at": "2026-01-02T12:00:00Z"})"));
        // The fallback differs from the expected value, so an absent field fails the comparison
        // instead of being dereferenced while empty. The other optional fields below follow the
        // same pattern.
        QCOMPARE(t.id.value_or(-1), 7);
        QCOMPARE(t.ticketNumber.value_or(QString()), u"TCK-0007"_s);
        QCOMPARE(t.userId.value_or(-1), 3);
        QCOMPARE(t.companyId.value_or(-1), 1);
        QCOMPARE(t.subject.value_or(QString()), u"Till"_s);
        QCOMPARE(t.typeOfIssue.value_or(QString()), u"POS"_s);
        QCOMPARE(t.priority.value_or(QString()), u"high"_s);
        QCOMPARE(t.status.value_or(QString()), u"open"_s);
        QCOMPARE(t.firstMessage.value_or(QString()), u"Hello"_s);
        // The raw value keeps its blanks, while supportingDocs is the cleaned list made from it: "
        // a.png " becomes "a.png".
        QCOMPARE(t.supportingDocument, QJsonValue(u"  a.png "_s));
        QCOMPARE(t.supportingDocs, QStringList{u"a.png"_s});
        QCOMPARE(t.contactPhone.value_or(QString()), u"+234"_s);
        QCOMPARE(t.resolvedAt.value_or(QDateTime()),
                 QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC));
        // An explicit null reads as no date, the same as a missing key.
        QVERIFY(!t.closedAt);
        QCOMPARE(t.createdAt.value_or(QDateTime()),
                 QDateTime(QDate(2026, 1, 1), QTime(9, 30)));  // no zone: local time
        // 08:00 at +01:00 is 07:00 UTC. QDateTime holds milliseconds, so the fraction .123456 is
        // kept as 123.
        QCOMPARE(t.updatedAt->toUTC(), QDateTime(QDate(2026, 1, 3), QTime(7, 0, 0, 123), Qt::UTC));
        QCOMPARE(t.user->fullName.value_or(QString()), u"Ada"_s);
        QCOMPARE(t.user->businessName.value_or(QString()), u"Shop"_s);
        QVERIFY(!t.user->phoneNumber);
        QCOMPARE(t.publicReplies.size(), 1);
        QCOMPARE(t.publicReplies.first().attachments, QStringList{u"x.pdf"_s});
        // Both latest_message and lastMessage are in the sample, and the snake_case key wins.
        QCOMPARE(t.lastMessage.value_or(QString()), u"Latest"_s);
        // "last_message_at" and its alternatives are absent: the update time stands in.
        QVERIFY(t.lastMessageAt.has_value());
        // Both sides are dereferenced, which is why has_value is checked first.
        QCOMPARE(*t.lastMessageAt, *t.updatedAt);
        QCOMPARE(t.unread, 2);
        QCOMPARE(t.lastReadAt.value_or(QDateTime()),
                 QDateTime(QDate(2026, 1, 2), QTime(12, 0), Qt::UTC));
    }

    // One row per way of finding the last message and its time. Where a row gives no time and no
    // updated_at either, "-" is expected, since there is nothing to stand in.
    void previewKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("lastMessage");    // "-" for none
        QTest::addColumn<QString>("lastMessageAt");  // ISO, "-" for none
        QTest::newRow("first key")
            << QByteArray(R"({"last_message":"A","last_message_at":"2026-02-01T00:00:00Z"})") << "A"
            << "2026-02-01T00:00:00Z";
        // A null does not end the search: the next key is tried and gives "Hi".
        QTest::newRow("null falls through")
            << QByteArray(R"({"last_message":null,"latest_message":"Hi"})") << "Hi"
            << "-";
        QTest::newRow("camel case")
            << QByteArray(R"({"lastMessage":"C","lastMessageAt":"2026-02-03T00:00:00Z"})") << "C"
            << "2026-02-03T00:00:00Z";
        QTest::newRow("preview") << QByteArray(R"({"preview":"P"})") << "P"
                                 << "-";
        // A number is turned into text here, whereas a number as the subject fails the read.
        QTest::newRow("number in text form") << QByteArray(R"({"last_message":42})") << "42"
                                             << "-";
        // A key that is present but unusable ends the search. updated_at is in the sample to show
        // that it does not stand in here, as it does when the time keys are missing.
        QTest::newRow("time as a number is none")
            << QByteArray(R"({"last_message_at":5,"updated_at":"2026-01-01T00:00:00Z"})") << "-"
            << "-";
        // The same goes for text that is no date: the result is no time, and no error is raised.
        QTest::newRow("unreadable time is none")
            << QByteArray(R"({"latest_message_at":"soon"})") << "-"
            << "-";
        QTest::newRow("latest time")
            << QByteArray(R"({"latest_message_at":"2026-02-02T00:00:00Z"})") << "-"
            << "2026-02-02T00:00:00Z";
    }
    void previewKeys() {
        QFETCH(QByteArray, json);
        QFETCH(QString, lastMessage);
        QFETCH(QString, lastMessageAt);
        const SupportTicket t = SupportTicket::fromJson(object(json.constData()));
        QCOMPARE(t.lastMessage.value_or(u"-"_s), lastMessage);
        // The time is converted to UTC before printing so that the text ends in Z and does not
        // depend on the zone of the machine.
        QCOMPARE(t.lastMessageAt ? t.lastMessageAt->toUTC().toString(Qt::ISODate) : u"-"_s,
                 lastMessageAt);
    }

    // A value of the wrong type fails the whole read.
    void wrongTypesFail_data() {
        // These samples hold a single wrong value, some of them inside the user or a reply, to
        // show that a nested fault also fails the ticket as a whole. Compare lenientValues, where
        // the faults are of a kind that reads as absent.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("id as text") << QByteArray(R"({"id":"7"})");
        QTest::newRow("id with a fraction") << QByteArray(R"({"id":7.5})");
        QTest::newRow("subject as number") << QByteArray(R"({"subject":5})");
        QTest::newRow("date as number") << QByteArray(R"({"created_at":1700000000})");
        // last_read_at is strict about its type, unlike last_message_at, for which a number simply
        // means no time.
        QTest::newRow("last read as bool") << QByteArray(R"({"last_read_at":true})");
        QTest::newRow("unread as text") << QByteArray(R"({"unread":"1"})");
        // An empty list is still the wrong type for a user; null is the accepted way to say there
        // is none.
        QTest::newRow("user as list") << QByteArray(R"({"user":[]})");
        QTest::newRow("user id as text") << QByteArray(R"({"user":{"id":"3"}})");
        // The list itself is well formed, so its elements are checked; an object in place of the
        // list is ignored instead.
        QTest::newRow("reply not an object") << QByteArray(R"({"public_replies":["hi"]})");
        QTest::newRow("reply id as text") << QByteArray(R"({"public_replies":[{"id":"1"}]})");
        QTest::newRow("reply ticket id as text")
            << QByteArray(R"({"public_replies":[{"ticket_id":"7"}]})");
        QTest::newRow("reply message as number")
            << QByteArray(R"({"public_replies":[{"message":3}]})");
        QTest::newRow("reply date as number")
            << QByteArray(R"({"public_replies":[{"created_at":3}]})");
    }
    void wrongTypesFail() {
        QFETCH(QByteArray, json);
        // The row passes when an AppError comes out; returning normally or throwing an unrelated
        // type fails it.
        QVERIFY_THROWS_EXCEPTION(AppError, SupportTicket::fromJson(object(json.constData())));
    }

    void lenientValues() {
        // Replies given as something other than a list are none; an unreadable date is no date.
        const SupportTicket t = SupportTicket::fromJson(object(
            R"({"public_replies":{"a":1},"created_at":"yesterday","user":null,"unread":null})"));
        QVERIFY(t.publicReplies.isEmpty());
        // The type is right but the content is not a date, so the field stays empty. A number
        // under the same key would fail the read.
        QVERIFY(!t.createdAt);
        QVERIFY(!t.user);
        // unread is a plain count, not an optional, so null becomes 0.
        QCOMPARE(t.unread, 0);
    }

    void supportingDocs_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("docs");
        // An empty byte array tells the test to leave the key out, which is a different input from
        // the JSON null in the next row.
        QTest::newRow("absent") << QByteArray() << QStringList{};
        QTest::newRow("null") << QByteArray("null") << QStringList{};
        QTest::newRow("blank text") << QByteArray(R"("  ")") << QStringList{};
        QTest::newRow("text") << QByteArray(R"(" a/b.pdf ")") << QStringList{u"a/b.pdf"_s};
        // In a list, texts are trimmed and objects give their path, while the null and the number
        // 5 are dropped. Four entries therefore leave two.
        QTest::newRow("mixed list") << QByteArray(R"([" a.txt ", null, {"path":"x/y.png"}, 5])")
                                    << QStringList{u"a.txt"_s, u"x/y.png"_s};
        // The null url is passed over and path is taken before file, giving "p". The second object
        // gives its file, trimmed to "f2", and the third has no known key and adds nothing.
        QTest::newRow("object keys in order")
            << QByteArray(R"([{"url":null,"path":"p","file":"f"},{"file":" f2 "},{"other":1}])")
            << QStringList{u"p"_s, u"f2"_s};
        // A single object works like a list of one, and url comes before path when both have a
        // value.
        QTest::newRow("one object")
            << QByteArray(R"({"url":"u.png","path":"p"})") << QStringList{u"u.png"_s};
        // A bare number is kept as text, although the same kind of value inside a list is dropped.
        QTest::newRow("number") << QByteArray("12") << QStringList{u"12"_s};
        QTest::newRow("boolean") << QByteArray("true") << QStringList{u"true"_s};
    }
    void supportingDocs() {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, docs);
        QJsonObject json;
        if (!document.isEmpty()) json.insert(u"supporting_document"_s, value(document.constData()));
        QCOMPARE(SupportTicket::fromJson(json).supportingDocs, docs);
    }

    // The title is the trimmed subject, then the ticket number, then a fixed text. A blank value
    // counts as missing at both steps.
    void titleText_data() {
        QTest::addColumn<QJsonValue>("subject");
        QTest::addColumn<QJsonValue>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("subject") << QJsonValue(u"  Till  "_s) << QJsonValue(u"T-7"_s) << "Till";
        QTest::newRow("blank subject") << QJsonValue(u"  "_s) << QJsonValue(u"T-7"_s) << "T-7";
        QTest::newRow("both blank") << QJsonValue(u""_s) << QJsonValue(u" "_s) << "Support Ticket";
        // QJsonValue() puts both keys in as JSON null, which reads as no text.
        QTest::newRow("both absent") << QJsonValue() << QJsonValue() << "Support Ticket";
    }
    void titleText() {
        QFETCH(QJsonValue, subject);
        QFETCH(QJsonValue, number);
        QFETCH(QString, title);
        const SupportTicket t =
            SupportTicket::fromJson({{u"subject"_s, subject}, {u"ticket_number"_s, number}});
        QCOMPARE(t.titleText(), title);
    }

    // The subtitle comes from the first source that has something to show: the last message, the
    // last reply, the first message, a supporting document, and finally a dash. The chosen text is
    // trimmed and cut after 42 characters. The word "attachment" is a placeholder that may turn
    // into the paperclip label, depending on where it was found.
    void subtitleText_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("subtitle");
        // The two lengths sit on either side of the limit: 42 characters are shown whole, while 43
        // are cut to 42 plus the ellipsis.
        const QString p42 = repeated(u'a', 42);
        const QString p43 = repeated(u'b', 43);
        const QJsonArray fileReply{QJsonObject{{u"message"_s, u"Attachment"_s},
                                               {u"attachments"_s, QJsonArray{u"f.png"_s}}}};
        QTest::newRow("preview of 42 whole") << QJsonObject{{u"last_message"_s, p42}} << p42;
        QTest::newRow("preview of 43 cut")
            << QJsonObject{{u"last_message"_s, p43}} << p43.left(42) + u'…';
        // With its four blanks the text is 46 long, so it would be cut if the length were measured
        // before trimming.
        QTest::newRow("preview trimmed first")
            << QJsonObject{{u"last_message"_s, u"  "_s + p42 + u"  "_s}} << p42;
        // The placeholder is recognised whatever its case and surrounding blanks. In the last
        // message it becomes the label even though the ticket has no file.
        QTest::newRow("preview placeholder")
            << QJsonObject{{u"last_message"_s, u" ATTACHMENT "_s}} << u"📎 Attachment"_s;
        // Each emoji takes two UTF-16 units, so the text has 41 + 2 + 2 = 45 units but 43
        // characters. Cutting at 42 units would split the first emoji in half; counting whole
        // characters keeps 41 letters and one emoji.
        QTest::newRow("emoji kept whole at the cut")
            << QJsonObject{{u"last_message"_s, repeated(u'c', 41) + u"😀😀"_s}}
            << repeated(u'c', 41) + u"😀…"_s;
        QTest::newRow("last reply text")
            << QJsonObject{{u"public_replies"_s, QJsonArray{QJsonObject{{u"reply"_s, u"ok"_s}}}}}
            << u"ok"_s;
        QTest::newRow("last reply placeholder with file")
            << QJsonObject{{u"public_replies"_s, fileReply}} << u"📎 Attachment"_s;
        // The attachment is a bare text and not a list, and it still counts as a file. A reply
        // with a file but no words shows the label.
        QTest::newRow("last reply empty with file")
            << QJsonObject{{u"public_replies"_s,
                            QJsonArray{QJsonObject{{u"attachments"_s, u" a.png "_s}}}}}
            << u"📎 Attachment"_s;
        // Without a file the word is taken as what the user typed and is shown unchanged.
        QTest::newRow("last reply placeholder without file")
            << QJsonObject{{u"public_replies"_s,
                            QJsonArray{QJsonObject{{u"message"_s, u"attachment"_s}}}}}
            << u"attachment"_s;
        // A reply with neither text nor file says nothing, so the search goes on instead of ending
        // in an empty subtitle.
        QTest::newRow("empty reply falls to first message")
            << QJsonObject{{u"first_message"_s, u"First"_s},
                           {u"public_replies"_s, QJsonArray{QJsonObject{}}}}
            << u"First"_s;
        QTest::newRow("first message placeholder, no docs")
            << QJsonObject{{u"first_message"_s, u"attachment"_s}} << u"attachment"_s;
        // It is the supporting document that turns the word into the label; the row above has the
        // same message without one and keeps it as typed.
        QTest::newRow("first message placeholder with a doc")
            << QJsonObject{{u"first_message"_s, u"attachment"_s},
                           {u"supporting_document"_s, u"d.pdf"_s}}
            << u"📎 Attachment"_s;
        QTest::newRow("no first message, a doc")
            << QJsonObject{{u"supporting_document"_s, u"d.pdf"_s}} << u"📎 Attachment"_s;
        QTest::newRow("nothing at all") << QJsonObject{} << u"—"_s;
        // The first message is cut at the same length as the preview.
        QTest::newRow("first message of 43")
            << QJsonObject{{u"first_message"_s, p43}} << p43.left(42) + u'…';
    }
    void subtitleText() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, subtitle);
        QCOMPARE(SupportTicket::fromJson(json).subtitleText(), subtitle);
    }

    void replyFields_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");  // "-" for none
        QTest::addColumn<bool>("isSupport");
        QTest::addColumn<QStringList>("attachments");
        // All three text keys are present, so this row fixes their order: message, then reply,
        // then body.
        QTest::newRow("message first") << QByteArray(R"({"message":"m","reply":"r","body":"b"})")
                                       << "m" << false << QStringList{};
        QTest::newRow("null message, reply")
            << QByteArray(R"({"message":null,"reply":"ok"})") << "ok" << false << QStringList{};
        QTest::newRow("body") << QByteArray(R"({"body":"b"})") << "b" << false << QStringList{};
        QTest::newRow("none") << QByteArray(R"({})") << "-" << false << QStringList{};
        QTest::newRow("is_support true")
            << QByteArray(R"({"is_support":true})") << "-" << true << QStringList{};
        // Only the JSON value true marks a support reply; 1 and "true" read as false and raise no
        // error.
        QTest::newRow("is_support 1 is not")
            << QByteArray(R"({"is_support":1})") << "-" << false << QStringList{};
        QTest::newRow("is_support text is not")
            << QByteArray(R"({"is_support":"true"})") << "-" << false << QStringList{};
        // A single text is trimmed, while texts inside a list keep their blanks, as the next row
        // shows.
        QTest::newRow("one text attachment, trimmed")
            << QByteArray(R"({"attachments":"  /support-tickets/a.png  "})") << "-" << false
            << QStringList{u"/support-tickets/a.png"_s};
        // The null and the blank text drop out, " a.png" keeps its leading blank, and 12 becomes
        // "12". A ticket's supporting documents differ on both points: there, list texts are
        // trimmed and numbers dropped.
        QTest::newRow("list: nulls and blanks out, numbers as text, kept untrimmed")
            << QByteArray(R"({"attachments":[null," ", " a.png", 12]})") << "-" << false
            << QStringList{u" a.png"_s, u"12"_s};
        QTest::newRow("blank text")
            << QByteArray(R"({"attachments":"  "})") << "-" << false << QStringList{};
        // An object is not searched for a path here, unlike a supporting document.
        QTest::newRow("object is none")
            << QByteArray(R"({"attachments":{"a":1}})") << "-" << false << QStringList{};
    }
    void replyFields() {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QFETCH(bool, isSupport);
        QFETCH(QStringList, attachments);
        const SupportReply r = SupportReply::fromJson(object(json.constData()));
        QCOMPARE(r.message.value_or(u"-"_s), message);
        QCOMPARE(r.isSupport, isSupport);
        QCOMPARE(r.attachments, attachments);
    }

    void copyWithReplacesOnlyGiven() {
        const SupportTicket t = SupportTicket::fromJson(object(
            R"({"id":1,"subject":"S","last_message":"old","last_message_at":"2026-01-01T00:00:00Z"})"));
        const QDateTime later(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        const SupportTicket both = t.copyWith(u"new"_s, later);
        QCOMPARE(both.lastMessage.value_or(QString()), u"new"_s);
        QCOMPARE(both.lastMessageAt.value_or(QDateTime()), later);
        QCOMPARE(both.subject.value_or(QString()), u"S"_s);
        // nullopt means keep the present value, so this copy still has the old message and time.
        const SupportTicket none = t.copyWith(std::nullopt, std::nullopt);
        QCOMPARE(none.lastMessage.value_or(QString()), u"old"_s);
        QVERIFY(none.lastMessageAt == t.lastMessageAt);
    }
};

}  // namespace tst_support_ticket

OVRA_TEST_GUILESS_MAIN(tst_support_ticket::TestSupportTicket)
#include "tst_support_ticket.moc"

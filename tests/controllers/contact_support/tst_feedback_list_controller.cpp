/*
 * Checks the feedback list's loading, ordering, searching, upserting and unread counts. The
 * loading tests go through a signed-in test server whose ticket listing is overridden, so a fetch
 * runs the whole way from request to sorted list. The unread tests need no server: they build a
 * controller on the spot and feed it times directly. Expected results are mostly lists of ticket
 * ids, which pin content and order in one comparison.
 */
#include "controllers/contact_support/feedback_list_controller.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_feedback_list_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
// Text that is not valid JSON parses to an empty object, so a typo here shows up as a ticket
// without fields and not as a parse error.
SupportTicket ticketOf(const QByteArray& json) {
    return SupportTicket::fromJson(QJsonDocument::fromJson(json).object());
}

// A ticket without an id appears as -1 and so still takes its place in the comparison.
QList<qint64> idsOf(const QList<SupportTicket>& tickets) {
    QList<qint64> ids;
    for (const SupportTicket& t : tickets) ids << t.id.value_or(-1);
    return ids;
}

// Serves the listing `tickets` (a JSON list).
DevServer::Handler listing(const QByteArray& tickets) {
    // The JSON is captured by value because the handler is called after this function has
    // returned. The list sits two levels down: the outer "data" is the envelope, the inner one
    // holds the tickets.
    return [tickets](const DevRequest&, DemoState&) {
        return DevResponse::raw(200, R"({"status":"success","data":{"data":)" + tickets + "}}",
                                u"application/json"_s);
    };
}

// Each dated ticket gets its date from a different field, and the array order differs from the
// expected one: 2 (5 January), 3 (3 January), 1 (2 January), 4 (undated). The search words are
// spread likewise: "login" occurs just in an issue type, "refund" just in a latest message.
const QByteArray kFour = R"([
    {"id":1,"subject":"Till frozen","type_of_issue":"POS","updated_at":"2026-01-02T00:00:00Z"},
    {"id":2,"subject":"Cannot sign in","type_of_issue":"Login problems","last_message_at":"2026-01-05T00:00:00Z"},
    {"id":3,"ticket_number":"TCK-0003","created_at":"2026-01-03T00:00:00Z","latest_message":"Refund pending"},
    {"id":4,"subject":"No dates"}])";

// Members are destroyed in reverse order, so the controllers under `owner` go before the
// environment and its server.
struct Fixture {
    Fixture() : env(true) { env.signInAs(DemoState::kAdminEmail); }
    FeedbackListController* loaded(const QByteArray& tickets) {
        // The override has to be in place before the fetch, or the server's own listing would
        // answer.
        env.server()->override(u"GET"_s, u"/api/support-tickets"_s, listing(tickets));
        auto* list = new FeedbackListController(nullptr, &owner);
        awaitTask(list->fetchTickets());
        return list;
    }
    TestEnv env;
    QObject owner;
};
}  // namespace

class TestFeedbackListController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Newest first by the last message, else the update, else the creation; no date is oldest.
    void ordersNewestFirst() {
        Fixture f;
        FeedbackListController* list = f.loaded(kFour);
        QCOMPARE(idsOf(list->tickets()), (QList<qint64>{2, 3, 1, 4}));
        QVERIFY(!list->isLoading());
    }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("nothing typed") << "" << QList<qint64>{2, 3, 1, 4};
        // The subject of ticket 2 is "Cannot sign in", so a match must come from its type, after
        // trimming and ignoring case.
        QTest::newRow("issue type, any case") << " LOGIN " << QList<qint64>{2};
        QTest::newRow("subject") << "frozen" << QList<qint64>{1};
        QTest::newRow("ticket number") << "tck-0003" << QList<qint64>{3};
        QTest::newRow("preview") << "refund" << QList<qint64>{3};
        QTest::newRow("no match") << "zebra" << QList<qint64>{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, shown);
        Fixture f;
        FeedbackListController* list = f.loaded(kFour);
        list->onInit();  // follows the search field
        list->searchController()->setText(typed);
        QCOMPARE(list->searchQuery(), typed.trimmed());
        QCOMPARE(idsOf(list->filteredTickets()), shown);
        list->clearSearch();
        QCOMPARE(list->searchController()->text(), QString());
        QCOMPARE(idsOf(list->filteredTickets()).size(), 4);
    }

    void aFailedLoadKeepsTheList() {
        Fixture f;
        FeedbackListController* list = f.loaded(kFour);
        // Replaces the handler that `loaded` installed, so the same route now fails with four
        // tickets already in the list.
        f.env.server()->override(
            u"GET"_s, u"/api/support-tickets"_s,
            [](const DevRequest&, DemoState&) { return DevResponse::error(500, u"down"_s); });
        awaitTask(list->fetchTickets());
        QCOMPARE(list->tickets().size(), 4);
        QVERIFY(!list->isLoading());
        QCOMPARE(Snackbar::currentTitle(), u"Feedback"_s);
        QCOMPARE(Snackbar::currentMessage(), u"Failed to load feedback list"_s);
    }

    // Of two loads, the one asked for last decides, whichever answers last.
    void anOlderLoadThatEndsLateIsDropped() {
        Fixture f;
        auto* list = new FeedbackListController(nullptr, &f.owner);
        // Shared ownership keeps the counter alive for as long as the handler holds it; atomic
        // because the handler and the waiting test both touch it.
        auto calls = std::make_shared<std::atomic<int>>(0);
        AnswerGate olderGate;
        f.env.server()->override(u"GET"_s, u"/api/support-tickets"_s,
                                 [calls, held = olderGate.hold(listing(R"([{"id":1}])"))](
                                     const DevRequest& r, DemoState& s) {
                                     // The first request answers late with an old list.
                                     if ((*calls)++ == 0) return held(r, s);
                                     return listing(R"([{"id":2},{"id":3}])")(r, s);
                                 });
        auto older = list->fetchTickets();
        // The older request must reach the server before the newer one is sent, since the counter
        // decides which of them gets the held answer.
        QVERIFY(waitUntil([calls] { return *calls == 1; }));
        awaitTask(list->fetchTickets());
        QVERIFY(list->isLoading());  // the older one is still out
        olderGate.release();
        awaitTask(std::move(older));
        QVERIFY(!list->isLoading());
        QCOMPARE(idsOf(list->tickets()), (QList<qint64>{2, 3}));
    }

    void upsert() {
        Fixture f;
        FeedbackListController* list = f.loaded(kFour);
        // Without an id there is nothing to match or add by, so the list stays at four.
        list->upsertTicket(ticketOf(R"({"subject":"no id"})"));
        QCOMPARE(list->tickets().size(), 4);
        list->upsertTicket(ticketOf(
            R"({"id":4,"subject":"Now newest","last_message_at":"2026-02-01T00:00:00Z"})"));
        // Ticket 4 is replaced, not added a second time, and its new date moves it from last place
        // to first.
        QCOMPARE(idsOf(list->tickets()), (QList<qint64>{4, 2, 3, 1}));
        QCOMPARE(list->tickets().first().subject.value_or(QString()), u"Now newest"_s);
        // A new id is inserted by date: 2025 is older than the other four, so it goes last.
        list->upsertTicket(ticketOf(R"({"id":9,"created_at":"2025-01-01T00:00:00Z"})"));
        QCOMPARE(idsOf(list->tickets()), (QList<qint64>{4, 2, 3, 1, 9}));
    }

    void unreadState_data() {
        QTest::addColumn<bool>("isOpen");
        QTest::addColumn<bool>("lastIsAdmin");
        QTest::addColumn<int>(
            "lastReadOffset");  // seconds from the latest message; 999: never read
        QTest::addColumn<int>("unread");
        QTest::newRow("open reads it") << true << true << 999 << 0;
        QTest::newRow("support's answer, never read") << false << true << 999 << 1;
        QTest::newRow("support's answer after the last read") << false << true << -60 << 1;
        QTest::newRow("support's answer before the last read") << false << true << 60 << 0;
        QTest::newRow("read at the same instant") << false << true << 0 << 0;
        QTest::newRow("the customer's own message") << false << false << 999 << 0;
    }
    void unreadState() {
        QFETCH(bool, isOpen);
        QFETCH(bool, lastIsAdmin);
        QFETCH(int, lastReadOffset);
        QFETCH(int, unread);
        FeedbackListController list;
        const SupportTicket ticket = ticketOf(R"({"id":7})");
        // 10:00 at an offset of 3600 seconds is 09:00 UTC. The offset makes the last check prove
        // that the read time is kept in UTC.
        const QDateTime latest(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, 3600);
        // Starting from 1 means that a row expecting 0 shows the count being cleared, not merely
        // never set.
        list.applyUnreadFromTicket(false, true, latest, ticket);  // starts unread
        // With -60 the last read is 09:59 against a message of 10:00, which leaves it unread; with
        // 60 it is 10:01, which covers it.
        if (lastReadOffset != 999) list.markRead(7, latest.addSecs(lastReadOffset));
        list.applyUnreadFromTicket(isOpen, lastIsAdmin, latest, ticket);
        QCOMPARE(list.unreadFor(7), unread);
        if (isOpen) QCOMPARE(list.lastReadTime(7).value_or(QDateTime()), latest.toUTC());
    }

    void unreadEdges() {
        FeedbackListController list;
        QCOMPARE(list.unreadFor(std::nullopt), 0);
        QCOMPARE(list.unreadFor(12345), 0);
        const QDateTime at = QDateTime::currentDateTimeUtc();
        list.applyUnreadFromTicket(false, true, at, ticketOf(R"({"subject":"no id"})"));
        // A message without a time cannot be compared with a last read, so it does not count as
        // unread.
        list.applyUnreadFromTicket(false, true, std::nullopt, ticketOf(R"({"id":3})"));
        QCOMPARE(list.unreadFor(3), 0);
        list.applyUnreadFromTicket(false, true, at, ticketOf(R"({"id":3})"));
        QCOMPARE(list.unreadFor(3), 1);
        // Marking as read without a time clears the count but records no read time.
        list.markRead(3, std::nullopt);
        QCOMPARE(list.unreadFor(3), 0);
        QVERIFY(!list.lastReadTime(3));
    }
};

}  // namespace tst_feedback_list_controller

// The test class has Q_OBJECT inside a .cpp, so its moc output has to be included after the class.
OVRA_TEST_MAIN(tst_feedback_list_controller::TestFeedbackListController)
#include "tst_feedback_list_controller.moc"

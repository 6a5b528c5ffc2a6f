/*
 * Drives the live chat controller through whole conversations: drafts, replies, uploads, polling,
 * lost answers and closing. Most tests build a fixture with a signed-in server, act through the
 * input field as a user would, then compare the server's request log with the chat's messages, the
 * text left in the field and the snackbar. Overrides make a route fail or answer oddly, and an
 * AnswerGate holds answers back so that a test can act while a request is under way. The parsing
 * and summarising helpers are static and are tested without a server.
 */
#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/snackbar.h"
#include "repo/support/support_repository.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "support/write_faults.h"
#include "utils/app_error.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace tst_live_chat_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
// The demo admin's tickets on a fresh server: 1 has no replies; 2 ends with support's answer
// (known only by its user id); 3 has no subject; 4 carries PDF files; 5 a picture.
constexpr qint64 kNoReplies = 1;
constexpr qint64 kSupportAnsweredLast = 2;
constexpr qint64 kNoSubject = 3;
constexpr qint64 kWithPicture = 5;

// Matches method and path exactly and keeps the log's order, so `first()` is the earliest such
// request and the size counts how often it was sent.
QList<LoggedRequest> requestsTo(const DevServer& server, const QString& method,
                                const QString& path) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : server.requests())
        if (r.method == method && r.path == path) out.append(r);
    return out;
}

QString writeFile(const QString& dir, const QString& name,
                  const QByteArray& bytes = "\x89PNG\r\n\x1a\n0000") {
    const QString path = dir + u'/' + name;
    QFile f(path);
    // Stops the whole run: going on without the file would make a later check fail for a
    // misleading reason.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

// The details of ticket 3, reduced to its id.
DevResponse ticketThree(const DevRequest&, DemoState&) {
    return DevResponse::json(200, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, 3}}}});
}

// Signed in as the demo admin, the support agent quiet unless a test wants it, the list
// controller registered as the page registers it.
struct Fixture {
    // The default delay is 86,400,000 ms, one day, so no agent reply turns up to change the
    // message counts. Tests that want one pass a short delay.
    explicit Fixture(int agentDelayMs = 24 * 3600 * 1000) : env(true) {
        env.signInAs(DemoState::kAdminEmail);
        env.server()->withState([agentDelayMs](DemoState& s) {
            s.support.agentReplyDelayMs = agentDelayMs;
            return 0;
        });
        list = FeedbackListController::findOrRegister();
        // Lets the list's load end first, so that it does not change the tickets or the log in the
        // middle of a test.
        waitUntil([this] { return !list->isLoading(); });
    }
    LiveChatController* chat(std::optional<qint64> ticket = std::nullopt) {
        // closingStopsEverything removes the controller from the registry by this same name, so
        // the two must agree.
        return LiveChatController::findOrRegister(u"live_chat_main"_s, ticket);
    }
    // A chat whose poll never ticks on its own: only the test's steps read the conversation,
    // however long they take.
    LiveChatController* quietChat(std::optional<qint64> ticket = std::nullopt) {
        // The chat is made without a ticket and the interval set first, because opening a ticket
        // starts the poll.
        LiveChatController* c = chat();
        c->setPollInterval(24 * 3600 * 1000);
        if (ticket) c->setTicket(*ticket);
        return c;
    }
    TestEnv env;
    // Not an owner: the pointer turns null if the controller is destroyed.
    QPointer<FeedbackListController> list;
};

SupportTicket ticketOf(const char* json) {
    return SupportTicket::fromJson(QJsonDocument::fromJson(json).object());
}
}  // namespace

class TestLiveChatController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before each test function and each data row. Without it the hook left by
    // failedSends would still answer when picksAFileThroughTheRealDialog expects a real dialog.
    void init() { FilePicker::setTestHook({}); }

    void startsAsADraftOrOpensTheGivenTicket() {
        Fixture f;
        LiveChatController* draft = f.chat();
        QVERIFY(draft->showQuickReplies());
        QVERIFY(!draft->ticketId());
        QVERIFY(!draft->isPolling());
        QCOMPARE(draft->quickReplies().first(), u"Inventory"_s);
        QCOMPARE(draft->issueType(), u"Other"_s);

        // A second name gives a second controller; the first one stays a draft.
        auto* open = LiveChatController::findOrRegister(u"live_chat_tablet"_s, kWithPicture);
        QVERIFY(!open->showQuickReplies());
        QVERIFY(open->isPolling());
        // Already true here, before any event has been processed, so the load starts within the
        // registration itself.
        QVERIFY(open->isLoading());
        QVERIFY(waitUntil([open] { return !open->isLoading(); }));
        QCOMPARE(open->messages().size(), 4);
        QVERIFY(open->ticket() && open->ticket()->id == kWithPicture);
    }

    // The first message of a draft creates the ticket, moves the chat to it and starts the poll.
    void draftSends_data() {
        // The creation body and the upload's message are separate columns because a file goes in a
        // second request, to the ticket that the first one created.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QByteArray>("createBody");
        QTest::addColumn<QString>("uploadMessage");  // "-": no upload
        QTest::newRow("two words")
            << "  hello there " << false << ""
            << QByteArray(
                   R"({"subject":"hello there","first_message":"hello there","type_of_issue":"Other"})")
            << "-";
        QTest::newRow("only a file")
            << "" << true << ""
            << QByteArray(
                   R"({"subject":"Attachment","first_message":"Attachment","type_of_issue":"Other"})")
            << "Attachment";
        // With a file chosen, the typed words travel with the upload and the ticket is created
        // under "Attachment", so the text does not appear twice.
        QTest::newRow("text and a file")
            << "see the receipt" << true << ""
            << QByteArray(
                   R"({"subject":"Attachment","first_message":"Attachment","type_of_issue":"Other"})")
            << "see the receipt";
        // The chip's text serves as subject, first message and issue type at once.
        QTest::newRow("a quick reply")
            << "" << false << "Login problems"
            << QByteArray(
                   R"({"subject":"Login problems","first_message":"Login problems","type_of_issue":"Login problems"})")
            << "-";
        QTest::newRow("ten words: six make the subject")
            << "one two three four five six seven eight nine ten" << false << ""
            << QByteArray(
                   R"({"subject":"one two three four five six","first_message":"one two three four five six seven eight nine ten","type_of_issue":"Other"})")
            << "-";
    }
    void draftSends() {
        QFETCH(QString, typed);
        QFETCH(bool, withFile);
        QFETCH(QString, chip);
        QFETCH(QByteArray, createBody);
        QFETCH(QString, uploadMessage);
        Fixture f;
        LiveChatController* chat = f.chat();
        // A filter that hides the new ticket; the check for an empty query below proves that
        // sending lifts it.
        f.list->searchController()->setText(u"zzz"_s);
        if (withFile) {
            const QString file = writeFile(f.env.dir(), u"receipt.png"_s);
            FilePicker::setTestHook(
                [file](const FilePicker::Options&) { return QStringList{file}; });
            awaitTask(chat->pickAttachment());
            QCOMPARE(chat->selectedFile().value_or(QString()), file);
        }
        // Drops the requests made while setting up, so the counts below belong to the send alone.
        f.env.server()->clearLog();
        if (chip.isEmpty()) {
            chat->inputController()->setText(typed);
            awaitTask(chat->sendFromInput());
        } else {
            awaitTask(chat->tapQuickReply(chip));
            QCOMPARE(chat->issueType(), chip);
        }

        const auto creates = requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets"_s);
        QCOMPARE(creates.size(), 1);
        // Compared byte for byte, so the order of the keys counts too. A QJsonObject sorts its
        // keys and would put "first_message" before "subject".
        QCOMPARE(creates.first().body, createBody);
        QVERIFY(chat->ticketId().has_value());
        const qint64 id = *chat->ticketId();
        // The path needs the id that the creation returned, so it can be built only now.
        const auto replies =
            requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets/%1/replies"_s.arg(id));
        if (uploadMessage == "-"_L1) {
            QVERIFY(replies.isEmpty());
        } else {
            QCOMPARE(replies.size(), 1);
            QCOMPARE(replies.first().formFields.value(u"message"_s), uploadMessage);
            QCOMPARE(replies.first().files.first().filename, u"receipt.png"_s);
            // A file that was delivered is no longer selected, so the next message does not carry
            // it again.
            QVERIFY(!chat->selectedFile());
        }
        QVERIFY(!chat->showQuickReplies());
        QVERIFY(chat->isPolling());
        QVERIFY(!chat->isSending());
        QVERIFY(chat->inputController()->text().isEmpty());
        // The server's copy replaced the local bubble; the list shows the new ticket, unfiltered.
        QCOMPARE(chat->messages().size(), 1);
        QVERIFY(!chat->messages().first().attachmentIsLocal);
        QCOMPARE(f.list->searchQuery(), QString());
        QVERIFY(std::any_of(f.list->tickets().cbegin(), f.list->tickets().cend(),
                            [id](const SupportTicket& t) { return t.id == id; }));
    }

    void summarizeSubject_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subject");
        // White space alone counts as no text and gets the fixed subject.
        QTest::newRow("blank") << "   "
                               << "Live Chat Support";
        QTest::newRow("runs of white space") << " a \t b\n\nc "
                                             << "a b c";
        // All six words are kept at first, then the joined text is cut. The first two words and
        // their spaces take 20 + 1 + 13 + 1 = 35 characters, which leaves 10 of the third, so the
        // subject ends in "responsibi".
        QTest::newRow("six long words cut at 45 without an ellipsis")
            << "internationalisation documentation responsibilities characteristically "
               "extraordinary x"
            << QString(
                   u"internationalisation documentation responsibilities characteristically extraordinary"_s)
                   .left(45);
    }
    void summarizeSubject() {
        QFETCH(QString, text);
        QFETCH(QString, subject);
        QCOMPARE(LiveChatController::_summarizeSubject(text), subject);
    }

    void repliesToAnOpenTicket() {
        Fixture f;
        // With the poll quiet, the one new message counted below can only come from this send.
        LiveChatController* chat = f.quietChat(kNoSubject);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        // Taken after the load has ended; before that the count would not yet include the ticket's
        // earlier messages.
        const qsizetype before = chat->messages().size();
        chat->inputController()->setText(u"Thank you!"_s);
        awaitTask(chat->sendFromInput());
        const auto replies =
            requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets/3/replies"_s);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().body,
                 QByteArray(R"({"message":"Thank you!","is_support":false})"));
        QCOMPARE(chat->messages().size(), before + 1);
        QCOMPARE(chat->messages().constLast().text, u"Thank you!"_s);
        QVERIFY(!chat->messages().constLast().isFromSupport);
        // An open ticket gets a reply; a creation here would split the conversation in two.
        QVERIFY(requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets"_s).isEmpty());
    }

    // Enter pressed again while the first message is on its way does not send it twice (in a
    // draft that would make a second ticket).
    void oneSendAtATime() {
        Fixture f;
        AnswerGate gate;
        // Holding the creation's answer keeps the first send unfinished for as long as the test
        // needs.
        f.env.server()->override(
            u"POST"_s, u"/api/support-tickets"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(201, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, 1}}}});
            }));
        LiveChatController* chat = f.chat();
        QSignalSpy sending(chat, &LiveChatController::sendingChanged);
        chat->inputController()->setText(u"first"_s);
        // Kept and not awaited: it cannot finish before the gate opens. The sending flag is set
        // before the call returns, which is what shuts out the second press.
        auto first = chat->sendFromInput();
        QVERIFY(chat->isSending());
        chat->inputController()->setText(u"second"_s);
        awaitTask(chat->sendFromInput());  // returns at once
        // The refused send leaves the field alone, so the second text is not lost.
        QCOMPARE(chat->inputController()->text(), u"second"_s);
        gate.release();
        QVERIFY(waitUntil([chat] { return !chat->isSending(); }));
        QCOMPARE(requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets"_s).size(), 1);
        // One change to sending and one back. More would mean that the second press had touched
        // the flag as well.
        QCOMPARE(sending.count(), 2);
        // Finishes the task before the gate and the fixture it works with go out of scope.
        awaitTask(std::move(first));
    }

    // A failed send says so, keeps the chosen file, and gives the typed text back; its local
    // bubble goes, so that nothing unsent looks delivered.
    void failedSends_data() {
        QTest::addColumn<bool>("draft");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("answer");  // of the failing call
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("reply refused")
            << false << false << QByteArray("{}") << 500 << "Failed to send message";
        QTest::newRow("upload refused")
            << false << true << QByteArray("{}") << 500 << "Failed to send message";
        QTest::newRow("creation refused")
            << true << false << QByteArray("{}") << 500 << "Failed to send message";
        // The status says created, but with no id there is no ticket to move the chat to, so this
        // counts as a failure with its own message.
        QTest::newRow("creation without an id")
            << true << false << QByteArray(R"({"data":{"status":"ok"}})") << 201
            << "Could not create ticket";
    }
    void failedSends() {
        QFETCH(bool, draft);
        QFETCH(bool, withFile);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        Fixture f;
        // The call that fails is the creation for a draft and the reply for an open ticket. The
        // override is for POST alone, so loading ticket 3 still works.
        const QString path =
            draft ? u"/api/support-tickets"_s : u"/api/support-tickets/3/replies"_s;
        f.env.server()->override(u"POST"_s, path, [answer, status](const DevRequest&, DemoState&) {
            return DevResponse::raw(status, answer, u"application/json"_s);
        });
        LiveChatController* chat = draft ? f.quietChat() : f.quietChat(kNoSubject);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        // Empty when the row has no file, so one comparison at the end covers both "kept" and
        // "still none".
        std::optional<QString> file;
        if (withFile) {
            file = writeFile(f.env.dir(), u"a.png"_s);
            FilePicker::setTestHook(
                [file](const FilePicker::Options&) { return QStringList{*file}; });
            awaitTask(chat->pickAttachment());
        }
        // Taken just before the send; being equal afterwards means that the local bubble is gone
        // and nothing else changed.
        const QList<ChatMessage> before = chat->messages();
        chat->inputController()->setText(u" my words "_s);
        awaitTask(chat->sendFromInput());
        QCOMPARE(Snackbar::currentTitle(), u"Live Chat"_s);
        QCOMPARE(Snackbar::currentMessage(), message);
        // The text comes back as it was typed, spaces included, not in its trimmed form.
        QCOMPARE(chat->inputController()->text(), u" my words "_s);
        QCOMPARE(chat->messages(), before);
        QVERIFY(chat->selectedFile() == file);
        QVERIFY(!chat->isSending());
        // A draft whose first message failed is still a draft and still offers its chips.
        QCOMPARE(chat->showQuickReplies(), draft);
    }

    // A reply whose answer was lost may have arrived: the conversation is read again at once
    // and the page says which. Only a reply the read shows missing is given back, as not sent;
    // when the read fails too, the text goes back and sending it again asks first.
    void aReplyWhoseAnswerWasLost_data() {
        // The number is cast back to a ServerAnswers::Lost below; -1 is outside that range and
        // selects the branch that stores nothing.
        QTest::addColumn<int>("lost");  // a ServerAnswers::Lost after storing; -1: not stored
        QTest::addColumn<bool>("readFails");
        QTest::newRow("dropped after storing") << int(ServerAnswers::Lost::Dropped) << false;
        QTest::newRow("cut after storing") << int(ServerAnswers::Lost::Cut) << false;
        QTest::newRow("redirected after storing") << int(ServerAnswers::Lost::Redirected) << false;
        QTest::newRow("lost before storing") << -1 << false;
        QTest::newRow("dropped after storing, read fails")
            << int(ServerAnswers::Lost::Dropped) << true;
    }
    void aReplyWhoseAnswerWasLost() {
        QFETCH(int, lost);
        QFETCH(bool, readFails);
        const bool storedThenLost = lost >= 0;
        Fixture f;
        QVERIFY(f.env.showActive(1280, 800));  // where the question shows
        // A pattern, so the override holds for any ticket id; the log is searched with the literal
        // path of ticket 3.
        const QString route = u"/api/support-tickets/([^/]+)/replies"_s;
        // Both branches leave the client without a usable answer. The difference is whether the
        // server has the reply, which the client can learn only by reading the conversation again.
        if (storedThenLost)
            ServerAnswers::loseAfterStoring(f.env.server(), u"POST"_s, route,
                                            ServerAnswers::Lost(lost));
        else
            f.env.server()->override(u"POST"_s, route, [](const DevRequest&, DemoState&) {
                return DevResponse::unanswered();
            });
        LiveChatController* chat = f.quietChat(kNoSubject);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        // Installed after the first load has ended, so that load succeeds and just the reading
        // again after the send fails.
        if (readFails)
            f.env.server()->override(
                u"GET"_s, u"/api/support-tickets/3"_s,
                [](const DevRequest&, DemoState&) { return DevResponse::error(500, u"x"_s); });
        chat->inputController()->setText(u" my words "_s);
        awaitTask(chat->sendFromInput());

        const QString replies = u"/api/support-tickets/3/replies"_s;
        QCOMPARE(Snackbar::currentTitle(), u"Live Chat"_s);
        QCOMPARE(requestsTo(*f.env.server(), u"POST"_s, replies).size(), 1);
        // Bubbles hold the trimmed text, while the input field gets back the untrimmed one, hence
        // the two spellings in this test.
        const qsizetype shown =
            std::count_if(chat->messages().begin(), chat->messages().end(),
                          [](const ChatMessage& m) { return m.text == u"my words"_s; });
        QVERIFY(!chat->isSending());
        // Checked first because its row is stored then lost as well: without a successful read the
        // chat cannot know that, and has to treat the reply as doubtful.
        if (readFails) {
            QCOMPARE(Snackbar::currentMessage(), LiveChatController::kSendMaybeSent);
            QCOMPARE(chat->inputController()->text(), u" my words "_s);
            QCOMPARE(shown, 0);
            // Sent again, it asks first; "Don't send" sends nothing and keeps the text.
            f.env.server()->clearOverrides();
            auto again = chat->sendFromInput();
            // The send waits for the user's answer, so awaiting the task before clicking would
            // never end.
            QVERIFY(waitUntil([] { return WriteFaults::dontSendButton() != nullptr; }));
            QVERIFY(WindowInput::click(WriteFaults::dontSendButton()));
            awaitTask(std::move(again));
            QCOMPARE(requestsTo(*f.env.server(), u"POST"_s, replies).size(), 1);
            QCOMPARE(chat->inputController()->text(), u" my words "_s);
        } else if (storedThenLost) {
            // The reply is in the conversation read again: nothing is offered to send twice.
            QCOMPARE(Snackbar::currentMessage(), LiveChatController::kSendFound);
            QCOMPARE(chat->inputController()->text(), QString());
            QCOMPARE(shown, 1);
        } else {
            QCOMPARE(Snackbar::currentMessage(), LiveChatController::kSendFailed);
            QCOMPARE(chat->inputController()->text(), u" my words "_s);
            QCOMPARE(shown, 0);
            // Known not to be there: the next press sends it, without a question.
            f.env.server()->clearOverrides();
            awaitTask(chat->sendFromInput());
            // Two in the log: the one whose answer was lost and this one.
            QCOMPARE(requestsTo(*f.env.server(), u"POST"_s, replies).size(), 2);
            QVERIFY(chat->inputController()->text().isEmpty());
        }
    }

    // A first message whose conversation may have been started, which the list does not show:
    // sending again asks, "Don't send" sends nothing. A new draft starts afresh: its first
    // message goes without a question.
    void aNewDraftEndsTheDoubtOfTheLastOne() {
        Fixture f;
        QVERIFY(f.env.showActive(1280, 800));  // where the question shows
        // A page of HTML with status 200 says neither that the ticket was created nor that it was
        // refused, so the outcome stays open.
        f.env.server()->override(
            u"POST"_s, u"/api/support-tickets"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::raw(200, "<html>portal</html>", u"text/html"_s);
            });
        LiveChatController* chat = f.quietChat();
        chat->inputController()->setText(u"hello there"_s);
        awaitTask(chat->sendFromInput());
        QCOMPARE(Snackbar::currentMessage(), LiveChatController::kCreateMaybeSent);
        QCOMPARE(chat->inputController()->text(), u"hello there"_s);
        f.env.server()->clearOverrides();
        // Counts over the whole log, which clearing the overrides does not empty; the lost
        // creation is therefore the first of the counted ones.
        const auto creates = [&] {
            return requestsTo(*f.env.server(), u"POST"_s, u"/api/support-tickets"_s).size();
        };

        // Different words, yet the question still comes: the doubt belongs to the draft, not to
        // the text that was sent.
        chat->inputController()->setText(u"something else"_s);
        auto again = chat->sendFromInput();
        QVERIFY(waitUntil([] { return WriteFaults::dontSendButton() != nullptr; }));
        QVERIFY(WindowInput::click(WriteFaults::dontSendButton()));
        awaitTask(std::move(again));
        QCOMPARE(creates(), 1);

        chat->startNewDraftChat();
        chat->inputController()->setText(u"something else"_s);
        awaitTask(chat->sendFromInput());
        // The send ended without anyone clicking, and no question is left open.
        QVERIFY(!WriteFaults::dontSendButton());
        QCOMPARE(creates(), 2);
        QVERIFY(chat->ticketId().has_value());
    }

    void aPollTickIsSkippedWhileALoadRuns() {
        Fixture f;
        AnswerGate gate;
        // The held answer keeps the load running while the ticks are tried.
        f.env.server()->override(u"GET"_s, u"/api/support-tickets/3"_s, gate.hold(ticketThree));
        LiveChatController* chat = f.quietChat(kNoSubject);
        QVERIFY(chat->isLoading());
        // pollTick returns false when it starts nothing.
        QVERIFY(!chat->pollTick());
        QVERIFY(!chat->pollTick());
        gate.release();
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        // Neither skipped tick was queued for later: the load's own request is the only one.
        QCOMPARE(requestsTo(*f.env.server(), u"GET"_s, u"/api/support-tickets/3"_s).size(), 1);
        // With nothing running the tick starts a read. The gate holds that one too, so the tick
        // right after it is skipped for a poll as it was for a load.
        QVERIFY(chat->pollTick());
        QVERIFY(!chat->pollTick());
        QVERIFY(!chat->isLoading());  // a poll is silent
        gate.release();
        QVERIFY(waitUntil([&] {
            return requestsTo(*f.env.server(), u"GET"_s, u"/api/support-tickets/3"_s).size() == 2;
        }));
    }

    // The timer runs the ticks; a failing tick says nothing and the next one tries again.
    void thePollBringsSupportsAnswer() {
        // The agent answers after 300 ms and the poll runs every 30 ms, so both happen within the
        // test's waits.
        Fixture f(300);
        LiveChatController* chat = f.chat();
        chat->setPollInterval(30);
        chat->inputController()->setText(u"Is anyone there?"_s);
        awaitTask(chat->sendFromInput());
        const QString details = u"/api/support-tickets/%1"_s.arg(*chat->ticketId());
        auto failures = std::make_shared<std::atomic<int>>(0);
        // Possible only after the send, as the path contains the new ticket's id.
        f.env.server()->override(u"GET"_s, details, [failures](const DevRequest&, DemoState&) {
            ++*failures;
            return DevResponse::error(500, u"down"_s);
        });
        // A second failure proves that the first one did not stop the timer.
        QVERIFY(waitUntil([&] { return *failures >= 2; }));
        QVERIFY(!Snackbar::isShowing());
        QVERIFY(chat->isPolling());
        // The server's own handler answers again, and the following ticks can find the agent's
        // reply.
        f.env.server()->clearOverrides();
        QVERIFY(waitUntil([chat] {
            return std::any_of(chat->messages().cbegin(), chat->messages().cend(),
                               [](const ChatMessage& m) { return m.isFromSupport; });
        }));
        QVERIFY(!chat->isLoading());
    }

    // A load that ends after the user opened another conversation never shows the old one; it
    // still updates the list, where support's newer answer counts as unread.
    void aLateLoadOfAnotherTicket() {
        Fixture f;
        LiveChatController* chat = f.chat();
        AnswerGate gate;
        // The wrapped handler looks ticket 2 up in the server's state and returns it whole, so the
        // late answer carries the replies from which the unread count is worked out.
        f.env.server()->override(
            u"GET"_s, u"/api/support-tickets/2"_s, gate.hold([](const DevRequest& r, DemoState& s) {
                // The real answer, late.
                DevResponse answer = s.support.tickets.isEmpty()
                                         ? DevResponse::error(404, u"none"_s)
                                         : DevResponse();
                for (const QJsonValue& v : std::as_const(s.support.tickets)) {
                    if (v.toObject().value(u"id"_s).toInteger() != 2) continue;
                    answer = DevResponse::json(200, QJsonObject{{u"data"_s, v.toObject()}});
                }
                Q_UNUSED(r);
                return answer;
            }));
        // The first load is held at the gate when the second call moves the chat on, so the answer
        // for 2 arrives when 3 is already open.
        chat->setTicket(kSupportAnsweredLast);
        chat->setTicket(kNoSubject);
        // Ticket 3 has to be shown before the gate opens; otherwise the late answer would not be
        // late.
        QVERIFY(waitUntil([&] {
            return !chat->isLoading() && chat->ticket() && chat->ticket()->id == kNoSubject;
        }));
        gate.release();
        // The unread count is the visible sign that the late answer was processed. Checking the
        // chat before that would prove nothing.
        QVERIFY(waitUntil([&] {
            return requestsTo(*f.env.server(), u"GET"_s, u"/api/support-tickets/2"_s).size() == 1 &&
                   !chat->isLoading() && f.list->unreadFor(kSupportAnsweredLast) == 1;
        }));
        QVERIFY(chat->ticket() && chat->ticket()->id == kNoSubject);
        QCOMPARE(chat->messages().constFirst().text,
                 u"How do I add a new cashier account for my shop?"_s);
        // The open conversation counts as read, so the list shows nothing new for it.
        QCOMPARE(f.list->unreadFor(kNoSubject), 0);
        QVERIFY(!Snackbar::isShowing());

        // Opening it reads it.
        f.env.server()->clearOverrides();
        chat->setTicket(kSupportAnsweredLast);
        QVERIFY(waitUntil([&] {
            return !chat->isLoading() && chat->ticket() &&
                   chat->ticket()->id == kSupportAnsweredLast;
        }));
        QCOMPARE(f.list->unreadFor(kSupportAnsweredLast), 0);
    }

    void aFailedVisibleLoadIsReported() {
        Fixture f;
        f.env.server()->override(
            u"GET"_s, u"/api/support-tickets/3"_s,
            [](const DevRequest&, DemoState&) { return DevResponse::error(500, u"x"_s); });
        // Opened after the override, so the very first load fails.
        LiveChatController* chat = f.chat(kNoSubject);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        QCOMPARE(Snackbar::currentTitle(), u"Live Chat"_s);
        QCOMPARE(Snackbar::currentMessage(), u"Failed to load conversation"_s);
        QVERIFY(chat->messages().isEmpty());
        // The poll goes on after the failure, so a later tick can still bring the conversation.
        QVERIFY(chat->isPolling());
    }

    void newDraftForgetsTheConversation() {
        Fixture f;
        LiveChatController* chat = f.chat(kWithPicture);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        // Unsent text belongs to the old conversation and must be gone from the new draft.
        chat->inputController()->setText(u"half typed"_s);
        chat->startNewDraftChat();
        QVERIFY(chat->showQuickReplies());
        QVERIFY(!chat->ticketId());
        QVERIFY(!chat->ticket());
        QVERIFY(chat->messages().isEmpty());
        QVERIFY(!chat->isPolling());
        QVERIFY(chat->inputController()->text().isEmpty());
        // Outside a draft a chip does nothing.
        chat->setTicket(kNoReplies);
        awaitTask(chat->tapQuickReply(u"POS"_s));
        // The tap is ignored as a whole: neither the issue type nor the input field takes the
        // chip's text.
        QCOMPARE(chat->issueType(), u"Other"_s);
        QVERIFY(chat->inputController()->text().isEmpty());
    }

    void messagesOfATicket_data() {
        QTest::addColumn<QByteArray>("ticket");
        QTest::addColumn<bool>("pendingExists");
        QTest::addColumn<QStringList>(
            "shown");  // "s:" or "c:" then the text, "+file" with an attachment
        // Both messages come from user 3; the is_support flag outweighs the matching user id.
        QTest::newRow("support by flag, same user")
            << QByteArray(
                   R"({"user_id":3,"first_message":"Hi","public_replies":[{"user_id":3,"is_support":true,"message":"A"}]})")
            << false << QStringList{u"c:Hi"_s, u"s:A"_s};
        // Judged against the ticket's user 3: A has no user id and C has another one, so both are
        // support's; B has the same id and is the customer's.
        QTest::newRow("no user id is support")
            << QByteArray(
                   R"({"user_id":3,"public_replies":[{"message":"A"},{"user_id":3,"message":"B"},{"user_id":4,"message":"C"}]})")
            << false << QStringList{u"s:A"_s, u"c:B"_s, u"s:C"_s};
        // With no user on the ticket there is nothing to compare user 4 with, so the message is
        // not taken for support's.
        QTest::newRow("ticket without a user: the customer's")
            << QByteArray(R"({"public_replies":[{"user_id":4,"message":"A"}]})") << false
            << QStringList{u"c:A"_s};
        // The word is recognised after trimming and in any case; with no file behind it there
        // would be nothing to show.
        QTest::newRow("placeholders without files are skipped")
            << QByteArray(
                   R"({"user_id":3,"first_message":"attachment","public_replies":[{"user_id":3,"message":" Attachment "}]})")
            << false << QStringList{};
        QTest::newRow("the last file sent stands in for a placeholder")
            << QByteArray(
                   R"({"user_id":3,"public_replies":[{"user_id":3,"message":"attachment"}]})")
            << true << QStringList{u"c:+sent.png"_s};
        // Files named by the server win over the pending one, even though that exists. The name
        // shown is the last part of the path, and the placeholder word is dropped while real text
        // stays.
        QTest::newRow("files of the server")
            << QByteArray(
                   R"({"user_id":3,"first_message":"attachment","supporting_document":["a/b/doc.pdf"],)"
                   R"("public_replies":[{"user_id":3,"message":"look","attachments":["/support-tickets/attachments/x.png"]}]})")
            << true << QStringList{u"c:+doc.pdf"_s, u"c:look+x.png"_s};
    }
    void messagesOfATicket() {
        QFETCH(QByteArray, ticket);
        QFETCH(bool, pendingExists);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        // The path is passed in every row, whether or not the file was written, so the rows also
        // cover a pending path with nothing on the disk.
        const QString pending = dir.filePath(u"sent.png"_s);
        if (pendingExists) writeFile(dir.path(), u"sent.png"_s);
        const QDateTime now = QDateTime::currentDateTime();
        const QList<ChatMessage> messages =
            LiveChatController::messagesOf(ticketOf(ticket.constData()), pending, now);
        QStringList got;
        for (const ChatMessage& m : messages) {
            got << (m.isFromSupport ? u"s:"_s : u"c:"_s) + m.text +
                       (m.hasAttachment() ? u"+"_s + *m.fileName : QString());
            // The given time stands in for missing ones.
            QCOMPARE(m.time, now);  // no times given
            // Only the file sent from here is marked as one that may be read from the disk.
            QCOMPARE(m.attachmentIsLocal, m.attachmentPath == pending);
        }
        QCOMPARE(got, shown);
    }

    void previewAndTimesOfALoad() {
        const QDateTime t1(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
        QCOMPARE(LiveChatController::_computeLastPreviewFromMessages({}).first, u"—"_s);
        // 50 characters are cut to 45 and get an ellipsis, unlike a subject, which is cut without
        // one.
        ChatMessage longText{QString(50, u'x'), false, t1, std::nullopt, std::nullopt, false};
        QCOMPARE(LiveChatController::_computeLastPreviewFromMessages({longText}).first,
                 QString(45, u'x') + u'…');
        ChatMessage file{QString(), true, t1, u"a.pdf"_s, u"a.pdf"_s, false};
        // The last message decides, and one with a file and no text is shown by a fixed label.
        const auto [preview, at] =
            LiveChatController::_computeLastPreviewFromMessages({longText, file});
        QCOMPARE(preview, u"📎 Attachment"_s);
        QCOMPARE(at.value_or(QDateTime()), t1);

        // Without replies the ticket's creation is the latest message, and that is the customer's.
        const SupportTicket noReplies = ticketOf(R"({"created_at":"2026-01-01T00:00:00Z"})");
        QCOMPARE(LiveChatController::_latestMessageAt(noReplies)->toUTC(),
                 QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
        QVERIFY(!LiveChatController::_lastMessageIsAdmin(noReplies));
        // The reply's own date, 2 January, is taken although the ticket was updated on the 3rd.
        // User 2 differs from the ticket's user 1, so the last message is support's.
        const SupportTicket replied = ticketOf(
            R"({"user_id":1,"updated_at":"2026-01-03T00:00:00Z","public_replies":[{"user_id":2,"created_at":"2026-01-02T00:00:00Z"}]})");
        QCOMPARE(LiveChatController::_latestMessageAt(replied)->toUTC(),
                 QDateTime(QDate(2026, 1, 2), QTime(0, 0), Qt::UTC));
        QVERIFY(LiveChatController::_lastMessageIsAdmin(replied));
        // A reply without a date falls back to the ticket's update time.
        const SupportTicket undated =
            ticketOf(R"({"updated_at":"2026-01-03T00:00:00Z","public_replies":[{}]})");
        QCOMPARE(LiveChatController::_latestMessageAt(undated)->toUTC(),
                 QDateTime(QDate(2026, 1, 3), QTime(0, 0), Qt::UTC));
    }

    void createdTicketIds_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("id");  // 0: none
        QTest::newRow("id") << QByteArray(R"({"id":12})") << qint64(12);
        QTest::newRow("under ticket") << QByteArray(R"({"ticket":{"id":13}})") << qint64(13);
        // An id has to be a JSON number; text is not converted.
        QTest::newRow("id as text") << QByteArray(R"({"id":"12"})") << qint64(0);
        QTest::newRow("nothing") << QByteArray(R"({"status":"ok"})") << qint64(0);
        QTest::newRow("a list") << QByteArray(R"([{"id":1}])") << qint64(0);
    }
    void createdTicketIds() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, id);
        const QJsonDocument doc = QJsonDocument::fromJson(answer);
        // The answer may be a list or an object, and the document must be unwrapped accordingly:
        // asking an array document for its object gives an empty one, which would hide the case
        // under test.
        const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        QCOMPARE(LiveChatController::createdTicketId(value).value_or(0), id);
    }

    // The file is chosen in the system's dialog: any file, one at a time.
    void picksAFileThroughTheRealDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void picksAFileThroughTheRealDialog() {
        QFETCH(bool, accept);
        Fixture f;
        LiveChatController* chat = f.chat();
        const QString file = writeFile(f.env.dir(), u"notes.txt"_s, "hello");
        // Not awaited yet: it ends when the dialog is closed, which the test does itself further
        // down.
        auto picking = chat->pickAttachment();
        QFileDialog* dialog = nullptr;
        // The dialog is made inside the picker, so the test has no pointer to it and searches all
        // widgets until a visible one turns up.
        QVERIFY(waitUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        }));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        if (accept) {
            dialog->setDirectory(f.env.dir());
            dialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        awaitTask(std::move(picking));
        // Cancelling leaves no selection and counts as an ordinary outcome.
        QCOMPARE(chat->selectedFile().value_or(QString()), accept ? file : QString());
        chat->removeSelectedFile();
        QVERIFY(!chat->selectedFile());
    }

    void aFailingDialogIsReported() {
        Fixture f;
        LiveChatController* chat = f.chat();
        // The exception is thrown inside the picker, so it has to be caught within pickAttachment
        // for the task to end normally.
        FilePicker::setTestHook(
            [](const FilePicker::Options&) -> QStringList { throw AppError(u"no dialog"_s); });
        awaitTask(chat->pickAttachment());
        QCOMPARE(Snackbar::currentTitle(), u"Attachment"_s);
        QCOMPARE(Snackbar::currentMessage(), u"Failed to pick file"_s);
        QVERIFY(!chat->selectedFile());
    }

    // Closing the page stops the poll; an answer that arrives after the controller went is
    // dropped.
    void closingStopsEverything() {
        Fixture f;
        AnswerGate gate;
        f.env.server()->override(u"GET"_s, u"/api/support-tickets/3"_s, gate.hold(ticketThree));
        // A QPointer turns null when its object is destroyed, which makes the destruction
        // checkable after the removal.
        QPointer<LiveChatController> chat = f.chat(kNoSubject);
        QVERIFY(Registry::instance().remove<LiveChatController>(u"live_chat_main"_s));
        QVERIFY(!chat);
        // The request was already on its way when the controller went, so it still reaches the
        // server and waits at the gate.
        QVERIFY(waitUntil([&] {
            return requestsTo(*f.env.server(), u"GET"_s, u"/api/support-tickets/3"_s).size() == 1;
        }));
        // Its answer goes now, and a later request for the same ticket follows it: by the later
        // one's answer, the first one has answered too.
        gate.release(2);
        // Asks through a repository of its own, as the chat controller no longer exists.
        SupportRepository repo;
        awaitTask(repo.fetchTicketDetails(kNoSubject));
        QCOMPARE(requestsTo(*f.env.server(), u"GET"_s, u"/api/support-tickets/3"_s).size(), 2);
    }
};

}  // namespace tst_live_chat_controller

OVRA_TEST_MAIN(tst_live_chat_controller::TestLiveChatController)
#include "tst_live_chat_controller.moc"

// The support chat with a conversation of 2,000 messages, on the offscreen platform:
//  - opening "/feedbackscreen" on it to its first painted frame (the ticket fetched from the
//    in-process server, read, and shown);
//  - a poll that brings one new reply, read with the conversation scrolled to its end: the whole
//    tick (fetch, read, update, the new bubble built, laid out and painted), the same from the
//    answer on (handed over in-process), the reading alone (of a whole answer afresh, and of the
//    answer after one already read), and the view's part alone (the message column updated and
//    what changed repainted), with the bubbles built per update as a counter.
#include "controllers/contact_support/live_chat_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "page_repaint.h"
#include "platform/api_config.h"
#include "platform/http_client.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "repo/support/ticket_answer_reader.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/contact_support/feedbackscreen.h"
#include "views/contact_support/layouts/feedback/widget/chat_message_list.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kMessages = 2000;
constexpr qint64 kTicket = 1;

const char* const kTexts[] = {
    "Hello, the till froze again this morning.",
    "Thanks for letting us know. Which version of the app are you on?",
    "The latest one, I updated it yesterday evening after closing the shop and it asked me to sign "
    "in again.",
    "Could you try signing out and in again, then tell us whether the totals on the receipts look "
    "right?",
    "Done. It works now.",
    "Great! Anything else we can help with today? We are here around the clock, so do write "
    "whenever "
    "something looks wrong with a sale, a refund or a receipt.",
};

QJsonObject replyAt(int i, qint64 customer) {
    const bool support = i % 2 == 1;
    QJsonObject r{
        {u"id"_s, i + 1},
        {u"ticket_id"_s, kTicket},
        {u"user_id"_s, support ? 9001 : customer},
        {u"message"_s, QString::fromUtf8(kTexts[i % 6])},
        {u"is_support"_s, support},
        {u"created_at"_s,
         QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 90).toString(Qt::ISODate)}};
    if (i % 50 == 7)
        r.insert(u"attachments"_s,
                 QJsonArray{u"/support-tickets/attachments/%1-statement.pdf"_s.arg(i)});
    return r;
}

// The details answer of the ticket with `replies` replies.
QByteArray answerWith(int replies, qint64 customer) {
    QJsonArray list;
    for (int i = 0; i < replies; ++i) list.append(replyAt(i, customer));
    const QJsonObject ticket{{u"id"_s, kTicket},
                             {u"user_id"_s, customer},
                             {u"subject"_s, u"Till froze"_s},
                             {u"first_message"_s, u"The till froze."_s},
                             {u"created_at"_s, u"2026-01-01T07:59:00Z"_s},
                             {u"updated_at"_s, u"2026-01-03T08:00:00Z"_s},
                             {u"public_replies"_s, list}};
    return QJsonDocument(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, ticket}})
        .toJson(QJsonDocument::Compact);
}

// A signed-in session whose ticket 1 has 2,000 messages (1,999 replies and the opening one).
struct World {
    World() : env(false) {
        server = std::make_unique<DevServer>();
        server->start();
        ApiConfig::setBaseUrl(server->baseUrl());
        MyApp::applyTheme();
        QString token;
        QJsonObject user;
        server->withState([&](DemoState& s) {
            DemoUser* u = s.userByEmail(DemoState::kAdminEmail);
            token = s.issueToken(u->id());
            user = u->json;
            customer = u->json.value(u"id"_s).toInteger();
            return 0;
        });
        env.signInWith(user, token);
        setReplies(kMessages - 1);
        server->override(u"GET"_s, u"/api/support-tickets/1"_s,
                         [this](const DevRequest&, DemoState&) {
                             std::lock_guard lock(mutex);
                             return DevResponse::raw(200, answer, u"application/json"_s);
                         });
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }
    void setReplies(int replies) {
        const QByteArray next = answerWith(replies, customer);
        std::lock_guard lock(mutex);
        answer = next;
        count = replies;
    }
    // Opens the page on the ticket and waits for its messages; returns its chat controller.
    LiveChatController* open() {
        Navigator::instance().offAllNamed(u"/feedbackscreen"_s,
                                          QVariantMap{{u"ticketId"_s, kTicket}});
        auto* chat = Registry::instance().find<LiveChatController>(u"live_chat_main"_s);
        if (!chat || !waitUntil([chat] { return !chat->isLoading(); }, 30000))
            qFatal("the conversation did not load");
        if (chat->messages().size() != count + 1)
            qFatal("%lld messages shown", qint64(chat->messages().size()));
        return chat;
    }
    ChatMessageList* column() const {
        return Navigator::instance().currentPage()->findChild<ChatMessageList*>();
    }
    void close() {
        Navigator::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TestEnv env;
    std::unique_ptr<DevServer> server;
    qint64 customer = 0;
    std::mutex mutex;
    QByteArray answer;
    int count = 0;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_OpenConversationToFirstFrame(benchmark::State& state) {
    World& w = world();
    w.setReplies(kMessages - 1);
    for (auto _ : state) {
        w.open();
        benchmark::DoNotOptimize(w.env.window()->grab());  // laid out and painted
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
}

// Scrolls the column to its end, where a reader of the conversation follows it (the column does
// not follow by itself), so that a new reply lands next to what is shown and gets its bubble.
void scrollToNewest(ChatMessageList* column) {
    column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
}

// Poll ticks that each bring one new reply, read with the conversation scrolled to its end: the
// new reply's bubble built, placed, laid out and painted. `answerInProcess`: the answer is
// handed over at once instead of coming from the local server over the loopback, so the figure
// starts at the answer.
void pollWithOneNewReply(benchmark::State& state, bool answerInProcess) {
    World& w = world();
    w.setReplies(kMessages - 1);
    LiveChatController* chat = w.open();
    w.env.window()->grab();
    ChatMessageList* column = w.column();
    if (answerInProcess) {
        HttpClient::setResponder([&w](const ApiRequest&) {
            std::lock_guard lock(w.mutex);
            ApiResponse response;
            response.status = 200;
            response.body = w.answer;
            return response;
        });
    }
    const auto tick = [&] {
        awaitTask(chat->loadTicket(kTicket, true));
        showChange();
    };
    // A figure that builds no bubble for the reply would not measure it being shown.
    scrollToNewest(column);
    w.setReplies(w.count + 1);
    const int warmUp = column->bubblesBuilt();
    tick();
    if (column->bubblesBuilt() == warmUp || !column->bubbleAt(w.count))
        qFatal("the new reply got no bubble");
    int built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scrollToNewest(column);
        w.setReplies(w.count + 1);
        const int before = column->bubblesBuilt();
        state.ResumeTiming();
        tick();
        built += column->bubblesBuilt() - before;
    }
    state.counters["bubbles_built_per_update"] =
        benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    if (answerInProcess) HttpClient::setResponder({});
    w.close();
}

// The whole tick: fetched from the local server, read and shown.
void BM_PollWithOneNewReply(benchmark::State& state) {
    pollWithOneNewReply(state, false);
}
// From the answer on: read and shown.
void BM_AnswerToShownReply(benchmark::State& state) {
    pollWithOneNewReply(state, true);
}

ApiResponse answerOf(const QByteArray& body) {
    ApiResponse response;
    response.status = 200;
    response.body = body;
    return response;
}

// Reading a whole answer afresh, as when the conversation opens: decoded, read as a ticket and
// made into messages.
void BM_ReadTicketAnswer(benchmark::State& state) {
    World& w = world();
    w.setReplies(kMessages - 1);
    const ApiResponse answer = answerOf(w.answer);
    for (auto _ : state) {
        TicketAnswerReader reader;
        const SupportTicket ticket = reader.read(answer);
        benchmark::DoNotOptimize(
            LiveChatController::messagesOf(ticket, std::nullopt, QDateTime::currentDateTime()));
    }
}

// The reading part of a poll tick that brings one new reply: the answer read by the reader that
// read the one before it, and made into messages.
void BM_ReadNextTicketAnswer(benchmark::State& state) {
    World& w = world();
    w.setReplies(kMessages - 1);
    const ApiResponse before = answerOf(w.answer);
    w.setReplies(kMessages);
    const ApiResponse next = answerOf(w.answer);
    int read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto reader = std::make_unique<TicketAnswerReader>();
        reader->read(before);
        state.ResumeTiming();
        const SupportTicket ticket = reader->read(next);
        benchmark::DoNotOptimize(
            LiveChatController::messagesOf(ticket, std::nullopt, QDateTime::currentDateTime()));
        read += reader->repliesRead();
        state.PauseTiming();
        reader.reset();
        state.ResumeTiming();
    }
    state.counters["replies_read_per_answer"] =
        benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}

// The view's part of that tick: the column, scrolled to its end, given the list with one more
// message, the new bubble built and laid out, and what changed on screen painted.
void BM_ViewUpdateWithOneNewReply(benchmark::State& state) {
    World& w = world();
    w.setReplies(kMessages - 1);
    LiveChatController* chat = w.open();
    w.env.window()->grab();
    ChatMessageList* column = w.column();
    QList<ChatMessage> messages = chat->messages();
    int built = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scrollToNewest(column);
        messages.append(ChatMessage{
            QString::fromUtf8(kTexts[i++ % 6]), true, QDateTime::currentDateTime(), {}, {}, false});
        const int before = column->bubblesBuilt();
        state.ResumeTiming();
        column->setMessages(messages);
        showChange();
        built += column->bubblesBuilt() - before;
    }
    state.counters["bubbles_built_per_update"] =
        benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    w.close();
}
}  // namespace

BENCHMARK(BM_OpenConversationToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PollWithOneNewReply)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AnswerToShownReply)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTicketAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadNextTicketAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ViewUpdateWithOneNewReply)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

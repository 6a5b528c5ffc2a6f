/*
 * Drives the support chat page as a person does, with clicks and keys, against a development
 * server inside the test, and then checks the widgets, the controllers and the requests the server
 * logged. Many tests start with a Page, which signs in, opens the route at a given width and waits
 * for the conversation list; choose() then opens a conversation. Overrides and an AnswerGate
 * replace or hold back single answers, so that the state during a request can be looked at. The
 * last tests use the message list by itself or watch the focus of reused rows.
 */
#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/file_dialogs.h"
#include "support/first_answer.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/contact_support/feedbackscreen.h"
#include "views/contact_support/layouts/feedback/feedback_desktop.h"
#include "views/contact_support/layouts/feedback/feedback_mobile.h"
#include "views/contact_support/layouts/feedback/feedback_tablet.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/attachment_preview.h"
#include "views/contact_support/layouts/feedback/widget/chat_bubble.h"
#include "views/contact_support/layouts/feedback/widget/chat_input_bar.h"
#include "views/contact_support/layouts/feedback/widget/chat_list_tile.h"
#include "views/contact_support/layouts/feedback/widget/chat_message_list.h"
#include "views/contact_support/layouts/feedback/widget/conversation_drawer.h"
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"
#include "views/contact_support/layouts/feedback/widget/message_pane.h"
#include "views/contact_support/layouts/feedback/widget/quick_chip.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace tst_feedbackscreen {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// `pathStart` is a beginning, not a whole path: asking for /api/support-tickets also finds the
// requests to a single ticket below it. Tests that mean one exact path compare it themselves.
QList<LoggedRequest> requestsTo(const DevServer& server, const QString& method,
                                const QString& pathStart) {
    return server.requests(method, pathStart);
}

// Writes a real PNG of 20 by 20 pixels and returns its full path. The content has to be decodable,
// because sendingAPicture expects both the preview and the bubble to show it.
QString writePicture(const QString& dir, const QString& name) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::green);
    const QString path = dir + u'/' + name;
    image.save(path, "PNG");
    return path;
}

// The demo admin signed in, the page opened at `width` (with `arguments`), its list loaded.
struct Page {
    // The order of the steps matters: sign-in and server state come first, then the routes, then
    // the window's width, because the page picks its variant by width as it opens. The default
    // agent delay is a day, 86,400,000 ms, which still fits an int; no automatic answer of support
    // then arrives in the middle of a test. A constructor cannot end the test, so if another page
    // opened, `page` stays null and the test itself has to notice.
    explicit Page(int width, const QVariant& arguments = {}, int agentDelayMs = 24 * 3600 * 1000)
        : env(true) {
        env.signInAs(DemoState::kAdminEmail);
        env.server()->withState([agentDelayMs](DemoState& s) {
            s.support.agentReplyDelayMs = agentDelayMs;
            return 0;
        });
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(width, 860);
        env.window()->show();
        Navigator::instance().offAllNamed(u"/feedbackscreen"_s, arguments);
        settle();
        page = qobject_cast<Feedbackscreen*>(Navigator::instance().currentPage());
        list = Registry::instance().find<FeedbackListController>();
        if (list) waitUntil([this] { return !list->isLoading() && !list->tickets().isEmpty(); });
        settle();
    }
    // Null when the page shows the variant of another width, so a test can check that it got the
    // one it asked for.
    template <class V>
    V* variant() const {
        return page ? qobject_cast<V*>(page->currentWidget()) : nullptr;
    }
    ConversationList* conversations() const {
        return page ? page->currentWidget()->findChild<ConversationList*>() : nullptr;
    }
    MessagePane* pane() const {
        return page ? page->currentWidget()->findChild<MessagePane*>() : nullptr;
    }
    FeedbackVariantState* state() const {
        return page ? page->currentWidget()->findChild<FeedbackVariantState*>() : nullptr;
    }
    // Returns the first tile with this title, or null. Look a tile up again after the list has
    // changed: the rows are refilled, and a pointer kept from before may show another
    // conversation.
    ChatListTile* tileTitled(const QString& title) const {
        for (ChatListTile* tile : conversations()->tiles())
            if (tile->title() == title) return tile;
        return nullptr;
    }
    // Chooses a conversation as a person does and waits until it is shown, after the list's
    // reload and the second selection.
    void choose(const QString& title) const {
        // A failed QVERIFY leaves only the function it stands in. The failure is recorded, but the
        // test that called choose() goes on with its next line.
        ChatListTile* tile = tileTitled(title);
        QVERIFY2(tile, qPrintable(title));
        WindowInput::click(tile);
        // Three things have to hold together: the list has finished its reload, the chat has
        // finished loading and there are messages. Waiting for the chat alone could end while the
        // reload is still running and about to touch the selection again.
        LiveChatController* chat = state()->chatC();
        QVERIFY(waitUntil([&] {
            return !list->isLoading() && !chat->isLoading() && !chat->messages().isEmpty();
        }));
        settle();
    }

    // Declared first, so it is there before the constructor's body opens the page, and it is
    // destroyed after the two pointers below.
    TestEnv env;
    // QPointers, because neither object belongs to Page: they turn null when the navigator closes
    // the page and its controllers go with it.
    QPointer<Feedbackscreen> page;
    QPointer<FeedbackListController> list;
};
}  // namespace

class TestFeedbackscreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The hook is static and would
    // outlive a test that set it; without one, sendingAPicture gets the real dialog.
    void init() { FilePicker::setTestHook({}); }

    void variantsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("tag");
        QTest::newRow("mobile") << 600 << "feedbackMobile"
                                << "live_chat_mobile";
        QTest::newRow("tablet") << 900 << "feedbackTablet"
                                << "live_chat_tablet";
        QTest::newRow("desktop") << 1280 << "feedbackDesktop"
                                 << "live_chat_main";
    }
    void variantsByWidth() {
        QFETCH(int, width);
        QFETCH(QString, variant);
        QFETCH(QString, tag);
        Page p(width);
        QVERIFY(p.page);
        QCOMPARE(p.page->currentWidget()->objectName(), variant);
        // Each variant registers its chat controller under a tag of its own, so finding the same
        // object under the expected tag shows that the right one was created.
        QCOMPARE(p.state()->chatC(), Registry::instance().find<LiveChatController>(tag));
        // Opened without a ticket: a draft with its quick replies.
        QCOMPARE(p.pane()->shownState(), u"empty"_s);
        QVERIFY(p.pane()->quickReplies()->isVisibleTo(p.page));
        QCOMPARE(p.pane()->quickChips().size(), 8);
        QCOMPARE(p.conversations()->tiles().size(), 5);
    }

    // The expected titles are in the order shown, from the newest activity to the oldest, so this
    // also checks the sorting.
    void theListShowsTitlesPreviewsAndTimes() {
        Page p(1280);
        QStringList titles;
        for (ChatListTile* tile : p.conversations()->tiles()) titles << tile->title();
        QCOMPARE(titles,
                 (QStringList{u"Payment not reflecting on POS"_s, u"Invoice PDF will not open"_s,
                              u"TCK-0003"_s, u"Low stock alert shows twice"_s,
                              u"Feature request: dark mode"_s}));
        QCOMPARE(p.tileTitled(u"Low stock alert shows twice"_s)->subtitle(),
                 u"Fixed! You now get one alert for each item"_s);
        QCOMPARE(p.tileTitled(u"Feature request: dark mode"_s)->subtitle(),
                 u"Please add a dark mode for the night shift…"_s);
        // The three forms of a time label: a clock time for today, "Yesterday", and a date with
        // slashes before that. For the first and the last only the separator is checked, so the
        // test does not depend on the time at which it runs.
        QCOMPARE(p.tileTitled(u"Invoice PDF will not open"_s)->timeText(), u"Yesterday"_s);
        QVERIFY(p.tileTitled(u"Payment not reflecting on POS"_s)->timeText().contains(u':'));
        QVERIFY(p.tileTitled(u"TCK-0003"_s)->timeText().contains(u'/'));
    }

    // Choosing a conversation highlights it and shows its messages: the customer's on the left,
    // support's on the right, the picture fetched from the server with the token.
    void choosingAConversation() {
        Page p(1280);
        p.choose(u"Payment not reflecting on POS"_s);
        QVERIFY(p.tileTitled(u"Payment not reflecting on POS"_s)->isSelected());
        QVERIFY(!p.tileTitled(u"TCK-0003"_s)->isSelected());
        QCOMPARE(p.pane()->shownState(), u"messages"_s);
        QVERIFY(!p.pane()->quickReplies()->isVisibleTo(p.page));
        ChatMessageList* messages = p.pane()->messageList();
        QCOMPARE(messages->messages().size(), 4);
        // Bubbles are built for the rows near the view, so the number of messages alone does not
        // mean that bubbleAt() has something to return.
        QVERIFY(waitUntil([&] { return messages->liveBubbles().size() == 4; }));
        ChatBubble* customer = messages->bubbleAt(0);
        ChatBubble* support = messages->bubbleAt(1);
        QVERIFY(!customer->message().isFromSupport && support->message().isFromSupport);
        QCOMPARE(customer->bubbleRect().left(), 0);
        // QRect::right() is left plus width minus one: in a row 500 wide, a bubble that touches
        // the edge ends at 499.
        QCOMPARE(support->bubbleRect().right(), support->width() - 1);
        ChatBubble* picture = messages->bubbleAt(2);
        QCOMPARE(picture->attachment(), ChatBubble::Attachment::ServerImage);
        // Waits for the end of loading, not for success. A failed fetch then ends the wait at once
        // and the comparison below names the state it ended in.
        QVERIFY(waitUntil(
            [picture] { return picture->image()->state() != NetworkImage::State::Loading; }));
        QCOMPARE(picture->image()->state(), NetworkImage::State::Loaded);
        QCOMPARE(picture->image()->size(), QSize(ChatBubble::kImageSide, ChatBubble::kImageSide));
        const auto fetched =
            requestsTo(*p.env.server(), u"GET"_s, u"/storage/support-tickets/attachments/"_s);
        // One picture, one request: neither the reload after the choice nor the second selection
        // fetched it again.
        QCOMPARE(fetched.size(), 1);
        QVERIFY(fetched.first().path.endsWith(u"transfer-receipt.png"_s));
        QCOMPARE(fetched.first().headers.value(u"authorization"_s),
                 u"Bearer "_s + *p.env.auth().token());
        QCOMPARE(fetched.first().headers.value(u"accept"_s), u"application/json"_s);
    }

    // Files that are not pictures show as a chip with their name.
    void filesShowAsChips() {
        Page p(1280);
        p.choose(u"Invoice PDF will not open"_s);
        ChatMessageList* messages = p.pane()->messageList();
        QVERIFY(waitUntil([&] { return messages->liveBubbles().size() == 2; }));
        QCOMPARE(messages->bubbleAt(0)->attachment(), ChatBubble::Attachment::File);
        QVERIFY(messages->bubbleAt(0)->attachmentName().endsWith(u"invoice-1042.pdf"_s));
        QCOMPARE(messages->bubbleAt(1)->attachment(), ChatBubble::Attachment::File);
        // A chip needs only the name, so showing the conversation must not download the files.
        QVERIFY(requestsTo(*p.env.server(), u"GET"_s, u"/storage/"_s).isEmpty());
    }

    // The token goes with a picture only to the API itself, checked on both servers.
    void bubblePicturesCarryTheTokenOnlyToTheApi_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("toApi");
        QTest::newRow("server path") << "path" << true;
        QTest::newRow("another server") << "foreign" << false;
        QTest::newRow("a user part naming the API") << "user part" << false;
    }
    void bubblePicturesCarryTheTokenOnlyToTheApi() {
        QFETCH(QString, where);
        QFETCH(bool, toApi);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // A second server on the same machine plays the stranger. Both answer the same path with
        // the same picture, so loading succeeds either way and only the logs tell where the
        // request and the token went.
        DevServer foreign;
        QVERIFY(foreign.start());
        const auto picture = [](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, filledPng(4, 4, Qt::red), u"image/png"_s);
        };
        env.server()->override(u"GET"_s, u"/storage/support-tickets/(.*)"_s, picture);
        foreign.override(u"GET"_s, u"/storage/support-tickets/(.*)"_s, picture);
        // The loader is shared by the whole process. A picture kept from an earlier test or row
        // would be shown without any request, and there would be no headers to look at.
        NetworkImageLoader::instance().clearCache();
        QString path = u"support-tickets/attachments/p.png"_s;
        if (where == "foreign"_L1)
            path = foreign.baseUrl() + u"/storage/support-tickets/attachments/p.png"_s;
        if (where == "user part"_L1)
            path = env.server()->baseUrl() + u'@' + foreign.baseUrl().mid(7) +
                   u"/storage/support-tickets/attachments/p.png"_s;
        ChatBubble bubble(ChatMessage{QString(), true, QDateTime(QDate(2026, 1, 7), QTime(14, 5)),
                                      path, std::nullopt, false});
        bubble.resize(500, bubble.heightForWidth(500));
        QVERIFY(waitUntil([&] { return bubble.image()->state() != NetworkImage::State::Loading; }));
        QCOMPARE(bubble.image()->state(), NetworkImage::State::Loaded);
        const QList<LoggedRequest> ours = env.server()->requests();
        const QList<LoggedRequest> theirs = foreign.requests();
        const QString bearer = u"Bearer "_s + *env.auth().token();
        if (toApi) {
            QCOMPARE(theirs.size(), 0);
            // The picture was the last thing asked for, so its request is the last in the log,
            // after those of the sign-in.
            QCOMPARE(ours.constLast().headers.value(u"authorization"_s), bearer);
        } else {
            // Looks for the token inside the header instead of asking for an empty one, so it
            // holds whether the header is missing or carries something else. The loop below makes
            // sure that the API was not asked for the picture as well.
            QCOMPARE(theirs.size(), 1);
            QVERIFY(
                !theirs.first().headers.value(u"authorization"_s).contains(*env.auth().token()));
            QCOMPARE(theirs.first().headers.value(u"accept"_s), u"application/json"_s);
            for (const LoggedRequest& r : ours) QVERIFY(!r.path.startsWith(u"/storage/"_s));
        }
    }

    void unreadBadges_data() {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("bold");
        QTest::newRow("none") << 0 << "" << false;
        QTest::newRow("one") << 1 << "1" << true;
        // 99 is the last count written out; from 100 on the badge stays at "99+" and so keeps its
        // width small.
        QTest::newRow("99") << 99 << "99" << true;
        QTest::newRow("100") << 100 << "99+" << true;
    }
    void unreadBadges() {
        QFETCH(int, unread);
        QFETCH(QString, badge);
        QFETCH(bool, bold);
        ChatListTile tile;
        tile.setContent(u"Title"_s, u"Preview"_s, u"09:05"_s, false, unread);
        tile.resize(320, 64);
        // The tile has no parent, and isVisible() is false for a child of a window that is not
        // shown, so the badge can be judged only after this.
        tile.show();
        QCOMPARE(tile.badge()->isVisible(), !badge.isEmpty());
        QCOMPARE(tile.badge()->text(), badge);
        QCOMPARE(tile.findChild<QLabel*>(u"chatListTileTime"_s)->font().bold(), bold);
    }

    // A late answer of support in another conversation marks it unread in the list; choosing
    // it reads it.
    void unreadConversationsAreMarked() {
        // Opens ticket 3 first, so that ticket 2 is not the conversation on screen when its answer
        // comes in.
        Page p(1280);
        p.choose(u"TCK-0003"_s);
        const qint64 lowStock = 2;
        // Support's newest answer of ticket 2 was never seen here: a load of it marks it.
        LiveChatController* chat = p.state()->chatC();
        // The load is started on the controller directly and awaited, so the count below does not
        // depend on the timing of a poll.
        awaitTask(chat->loadTicket(lowStock, true));
        settle();
        QCOMPARE(p.list->unreadFor(lowStock), 1);
        ChatListTile* tile = p.tileTitled(u"Low stock alert shows twice"_s);
        QCOMPARE(tile->unread(), 1);
        QVERIFY(tile->badge()->isVisible());
        // Reading has to clear both places: the count kept by the list controller and the badge
        // drawn from it.
        p.choose(u"Low stock alert shows twice"_s);
        QCOMPARE(p.list->unreadFor(lowStock), 0);
        QVERIFY(!p.tileTitled(u"Low stock alert shows twice"_s)->badge()->isVisible());
    }

    void searchAndClear() {
        Page p(1280);
        ConversationList* list = p.conversations();
        // isVisibleTo(list) asks whether the button would show if the list did, so the answer does
        // not depend on the window around it.
        QVERIFY(!list->clearButton()->isVisibleTo(list));
        QTest::keyClicks(list->searchField(), u"zebra"_s);
        settle();
        QCOMPARE(list->shownState(), u"empty"_s);
        QVERIFY(list->findChild<QLabel*>(u"conversationListEmpty"_s)->isVisible());
        QVERIFY(list->clearButton()->isVisibleTo(list));
        WindowInput::click(list->clearButton());
        settle();
        QCOMPARE(list->searchField()->text(), QString());
        QVERIFY(!list->clearButton()->isVisibleTo(list));
        QCOMPARE(list->shownState(), u"list"_s);
        // The capitals are ignored, and the conversation found has no "bug" in its title, so the
        // search looks at more than the title.
        QTest::keyClicks(list->searchField(), u"BUG"_s);
        settle();
        QCOMPARE(list->tiles().size(), 1);
        QCOMPARE(list->tiles().first()->title(), u"Invoice PDF will not open"_s);
    }

    void newChatStartsADraft() {
        Page p(1280);
        // Starts from an open conversation, so that there are a selection, messages and polling
        // for the new chat to end.
        p.choose(u"TCK-0003"_s);
        WindowInput::click(p.conversations()->newChatButton());
        settle();
        for (ChatListTile* tile : p.conversations()->tiles()) QVERIFY(!tile->isSelected());
        QVERIFY(p.pane()->quickReplies()->isVisibleTo(p.page));
        QCOMPARE(p.pane()->shownState(), u"empty"_s);
        QVERIFY(p.pane()->findChild<QLabel*>(u"startConversationNote"_s)->isVisible());
        // A draft has no ticket on the server yet, so there is nothing to poll for.
        QVERIFY(!p.state()->chatC()->isPolling());
    }

    // Enter and the send button send; while a send runs the button is grey and neither sends.
    void oneSendFromTheInputBar() {
        Page p(1280);
        // Holds the server's answer back until release(), which keeps the send in progress for as
        // long as the test needs to type and click.
        AnswerGate gate;
        p.env.server()->override(u"POST"_s, u"/api/support-tickets"_s,
                                 gate.hold([](const DevRequest&, DemoState&) {
                                     return DevResponse::json(500, QJsonObject{});
                                 }));
        ChatInputBar* bar = p.pane()->inputBar();
        // Taken before the send, so that the end of the test can check that the button went back
        // to exactly this look.
        const QString idle = bar->sendButton()->styleSheet();
        QTest::keyClicks(bar->field(), u"Hello"_s);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        settle();
        QVERIFY(p.state()->chatC()->isSending());
        QVERIFY(bar->sendButton()->styleSheet().contains(u"#E9EAEB"_s));
        // Tries both ways to send while the first message is still on its way. The count below has
        // to stay at one.
        QTest::keyClicks(bar->field(), u"Again"_s);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        WindowInput::click(bar->sendButton());
        // The answer now let go is a refusal. A refused text normally returns to the input, but
        // here the user has already typed something else, and "Hello" must not overwrite it.
        gate.release();
        QVERIFY(waitUntil([&] { return !p.state()->chatC()->isSending(); }));
        QCOMPARE(requestsTo(*p.env.server(), u"POST"_s, u"/api/support-tickets"_s).size(), 1);
        QCOMPARE(bar->sendButton()->styleSheet(), idle);
        // What was typed while it ran is still there.
        QCOMPARE(bar->field()->text(), u"Again"_s);
    }

    // The first message of a new conversation whose answer went wrong. Carried out, its answer
    // lost: the conversation list read again holds it, it opens with the message and the page
    // says it was started; nothing is told as failed and nothing is offered to send again. Lost
    // before the server acted: told as "may have been started", the text goes back, and sending it
    // again asks first (Enter keeps it back, "Send again" sends). Refused: "Failed to send
    // message"; the next send goes at once.
    void aNewConversationWhoseAnswerWentWrong_data() {
        QTest::addColumn<FirstAnswer::Kind>("first");
        for (FirstAnswer::Kind kind : FirstAnswer::kAll)
            QTest::newRow(FirstAnswer::name(kind)) << kind;
    }
    void aNewConversationWhoseAnswerWentWrong() {
        QFETCH(FirstAnswer::Kind, first);
        Page p(1280);
        QVERIFY(p.page && p.list);
        // The keys below go to the window and on to whatever has the focus, so the window has to
        // be the active one.
        QVERIFY(p.env.showActive(1280, 860));
        LiveChatController* chat = p.state()->chatC();
        // A day between polls keeps their requests and reloads out of the counts below.
        chat->setPollInterval(24 * 3600 * 1000);
        WindowInput::click(p.conversations()->newChatButton());
        settle();
        QVERIFY(chat->showQuickReplies());
        const qsizetype listed = p.list->tickets().size();
        // Counts creations only: the path has to match exactly, since a reply is also a POST below
        // /api/support-tickets. Each match adds one, because the condition turns into 0 or 1.
        const auto creates = [&] {
            int n = 0;
            for (const LoggedRequest& r : p.env.server()->requests())
                n += r.method == u"POST"_s && r.path == u"/api/support-tickets"_s;
            return n;
        };
        // Returns the open question, or null if the dialog on top is another one or has no cancel
        // button. A plain notice therefore does not pass for a question.
        const auto question = [] {
            auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
            return dialog && dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s) ? dialog
                                                                                       : nullptr;
        };
        const QString words = u"my till will not print"_s;
        ChatInputBar* bar = p.pane()->inputBar();
        FirstAnswer::answer(p.env.server(), u"POST"_s, u"/api/support-tickets"_s, first);
        WindowInput::click(bar->field());
        WindowInput::type(p.env.window(), words, 20);
        // Removes older notices, so that the title and message read below can only come from this
        // send.
        Snackbar::clearAll();
        WindowInput::pressKey(p.env.window(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return creates() == 1 && !chat->isSending(); }));
        // From here on the server answers as usual; otherwise the second send would meet the
        // prepared answer again.
        p.env.server()->clearOverrides();
        settle();

        // The server carried the creation out. The page has to find that out from the list, so
        // there is one ticket more than before, the input is empty and the notice tells of a
        // start, not of a failure.
        if (FirstAnswer::stores(first)) {
            QVERIFY(chat->ticketId().has_value());
            QVERIFY(!chat->showQuickReplies());
            QCOMPARE(p.list->tickets().size(), listed + 1);
            QVERIFY(bar->field()->text().isEmpty());
            QCOMPARE(Snackbar::latestTitle(), u"Live Chat"_s);
            QCOMPARE(Snackbar::latestMessage(), LiveChatController::kCreateFound);
            // The conversation opens with the message once it is read.
            QVERIFY(waitUntil([&] { return !chat->isLoading(); }));
            QVERIFY(std::any_of(chat->messages().begin(), chat->messages().end(),
                                [&](const ChatMessage& m) { return m.text == words; }));
            WindowInput::pressKey(p.env.window(), Qt::Key_Return);  // nothing left to send
            settle();
            QCOMPARE(creates(), 1);
            return;
        }
        QVERIFY(!chat->ticketId());
        QCOMPARE(bar->field()->text(), words);
        QCOMPARE(Snackbar::latestTitle(), u"Live Chat"_s);
        // A clear refusal: nothing was created, so sending again cannot make a second
        // conversation. Enter sends at once, the count goes to 2 and no question appears.
        if (!FirstAnswer::unknown(first)) {
            QCOMPARE(Snackbar::latestMessage(), u"Failed to send message"_s);
            WindowInput::pressKey(p.env.window(), Qt::Key_Return);
            QVERIFY(waitUntil([&] { return creates() == 2 && !chat->isSending(); }));
            QVERIFY(!question());
            QVERIFY(waitUntil([&] { return chat->ticketId().has_value(); }));
            return;
        }
        // What is left is the unknown outcome. The page cannot tell whether a conversation exists,
        // so another send could create a second one; that is why it has to ask first.
        QVERIFY2(Snackbar::latestMessage().contains(u"may have been started"_s),
                 qPrintable(Snackbar::latestMessage()));
        WindowInput::pressKey(p.env.window(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return question() != nullptr; }));
        // A deliberate key, after the double-click interval: the answer at hand sends nothing.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        WindowInput::pressKey(p.env.window(), Qt::Key_Return);
        // Enter chose the answer that keeps the message back. The dialog is gone, the count is
        // still 1 and the words are still in the input, ready for another try.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        settle();
        QCOMPARE(creates(), 1);
        QCOMPARE(bar->field()->text(), words);
        QVERIFY(!chat->isSending());

        // The same question has to come from the button as from Enter. This time it is confirmed,
        // and only now does the count reach 2.
        WindowInput::click(bar->sendButton());
        QVERIFY(waitUntil([&] { return question() != nullptr; }));
        WindowInput::click(question()->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        QVERIFY(waitUntil([&] { return creates() == 2 && chat->ticketId().has_value(); }));
        QVERIFY(waitUntil([&] { return !chat->isSending(); }));
        QVERIFY(bar->field()->text().isEmpty());
    }

    // A refused reply goes back into the input without leaving a bubble that looks sent; sent
    // again, it shows once.
    void aRefusedReplyShowsOnce() {
        Page p(1280);
        p.state()->chatC()->setPollInterval(24 * 3600 * 1000);
        p.choose(u"TCK-0003"_s);
        ChatMessageList* messages = p.pane()->messageList();
        const QString words = u"Is it fixed now?"_s;
        // Counts the bubbles with exactly these words in the list on screen, not in the
        // controller, since a leftover bubble is what the user would see.
        const auto shown = [&] {
            int n = 0;
            for (const ChatMessage& m : messages->messages()) n += m.text == words ? 1 : 0;
            return n;
        };
        // Refuses just the replies to ticket 3; loading the conversation still works.
        p.env.server()->override(
            u"POST"_s, u"/api/support-tickets/3/replies"_s,
            [](const DevRequest&, DemoState&) { return DevResponse::json(500, QJsonObject{}); });
        ChatInputBar* bar = p.pane()->inputBar();
        QTest::keyClicks(bar->field(), words);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        // Waits for the text as well as for the end of the send: the words coming back to the
        // input show that the refusal has been dealt with.
        QVERIFY(waitUntil(
            [&] { return !p.state()->chatC()->isSending() && bar->field()->text() == words; }));
        settle();
        QCOMPARE(shown(), 0);

        p.env.server()->clearOverrides();
        // Nothing is typed again: Enter sends the text that was put back. The count of 1 below
        // means that the bubble shown at once and the server's copy do not both stay.
        QTest::keyClick(bar->field(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !p.state()->chatC()->isSending(); }));
        settle();
        QCOMPARE(shown(), 1);
        QVERIFY(bar->field()->text().isEmpty());
    }

    // A picture picked in the system's dialog shows in the preview, then at once in the
    // conversation from the disk, and after the reload from the server.
    void sendingAPicture() {
        Page p(1280);
        // The local bubble is looked at while the upload is held; a poll tick meanwhile would
        // put the server's conversation in its place, as it should.
        p.state()->chatC()->setPollInterval(24 * 3600 * 1000);
        p.choose(u"TCK-0003"_s);
        const QString file = writePicture(p.env.dir(), u"shelf photo.png"_s);
        ChatInputBar* bar = p.pane()->inputBar();
        WindowInput::click(bar->attachButton());
        QFileDialog* dialog = nullptr;
        // The dialog belongs to the picker and the test has no pointer to it, so it is looked for
        // among all widgets of the application. It opens a little after the click, hence the
        // repeated search.
        QVERIFY(waitUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        }));
        QVERIFY(openInFileDialog(dialog, file));
        // The choice reaches the controller after the dialog has closed, and the preview is filled
        // from there.
        QVERIFY(waitUntil([&] { return p.state()->chatC()->selectedFile().has_value(); }));
        settle();
        AttachmentPreview* preview = p.pane()->attachmentPreview();
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->fileName(), u"shelf photo.png"_s);
        QVERIFY(preview->showsImage());

        // Holds the upload, so that the bubble made from the local file can be seen before any
        // answer. The answer, once released, is a refusal.
        AnswerGate gate;
        p.env.server()->override(u"POST"_s, u"/api/support-tickets/3/replies"_s,
                                 gate.hold([](const DevRequest&, DemoState&) {
                                     return DevResponse::json(500, QJsonObject{});
                                 }));
        WindowInput::click(bar->sendButton());
        settle();
        ChatMessageList* messages = p.pane()->messageList();
        ChatBubble* local = messages->bubbleAt(int(messages->messages().size()) - 1);
        QVERIFY(local);
        QCOMPARE(local->attachment(), ChatBubble::Attachment::LocalImage);
        // No waiting here, unlike for the server's picture below: the file is read from the disk,
        // so the image has to be ready as soon as the bubble is.
        QCOMPARE(local->image()->state(), NetworkImage::State::Loaded);
        QCOMPARE(local->attachmentName(), u"shelf photo.png"_s);
        // That send failed: the file is still chosen. The second one goes.
        gate.release();
        QVERIFY(waitUntil([&] { return !p.state()->chatC()->isSending(); }));
        // The refused upload keeps the file chosen, so the second click can send it without
        // another trip through the dialog.
        QVERIFY(preview->isVisible());
        p.env.server()->clearOverrides();
        WindowInput::click(bar->sendButton());
        QVERIFY(waitUntil([&] { return !p.state()->chatC()->isSending(); }));
        settle();
        QVERIFY(!preview->isVisible());
        // A reference into the controller's list, good only while that list stays as it is, so it
        // is used right here.
        const ChatMessage& last = p.state()->chatC()->messages().constLast();
        QVERIFY(!last.attachmentIsLocal);
        QVERIFY(last.attachmentPath->startsWith(u"/support-tickets/attachments/"_s));
        // Asked for again by position, because the bubble from before showed the local file and
        // may be gone after the reload.
        ChatBubble* server = messages->bubbleAt(int(messages->messages().size()) - 1);
        QCOMPARE(server->attachment(), ChatBubble::Attachment::ServerImage);
        QVERIFY(waitUntil(
            [server] { return server->image()->state() == NetworkImage::State::Loaded; }));
        // The log holds two uploads, the refused one and this one; constLast() takes the one that
        // went through. The name has to arrive with its space intact.
        const auto upload =
            requestsTo(*p.env.server(), u"POST"_s, u"/api/support-tickets/3/replies"_s).constLast();
        QCOMPARE(upload.files.first().filename, u"shelf photo.png"_s);
    }

    // On a phone the list lives in a drawer; a choice there closes it and the page stays.
    void mobileDrawer() {
        Page p(600);
        auto* mobile = p.variant<FeedbackMobile>();
        QVERIFY(mobile);
        QVERIFY(!mobile->drawer()->isOpen());
        WindowInput::click(mobile->chatsButton());
        // Checked directly after the click, so the drawer has to count as open as soon as it is
        // asked to, not after an animation.
        QVERIFY(mobile->drawer()->isOpen());
        QCOMPARE(mobile->chatsButton()->toolTip(), u"Chats"_s);
        // choose() works here too, because the list in the drawer is found as a child of the
        // variant.
        p.choose(u"TCK-0003"_s);
        QVERIFY(!mobile->drawer()->isOpen());
        QCOMPARE(Navigator::instance().currentRoute(), u"/feedbackscreen"_s);
        QCOMPARE(p.pane()->shownState(), u"messages"_s);
        WindowInput::click(mobile->chatsButton());
        // Closing without a choice is the second way out of the drawer.
        QTest::keyClick(mobile->drawer(), Qt::Key_Escape);
        QVERIFY(!mobile->drawer()->isOpen());
    }

    // On a phone, a conversation picked in the drawer is ready for the reply: the message field
    // has the focus, so that what is typed lands there and Enter sends it (the page stays). The
    // drawer closed with Escape gives the focus back to where it was.
    void mobileDrawerChoiceFocusesTheMessage() {
        Page p(600);
        auto* mobile = p.variant<FeedbackMobile>();
        QVERIFY(mobile);
        QWidget* window = p.env.window();
        // A widget has the focus only in an active window; without this, hasFocus() below would be
        // false whatever the page did.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit* field = mobile->messagePane()->inputBar()->field();
        WindowInput::click(mobile->chatsButton());
        QVERIFY(mobile->drawer()->isOpen());
        ChatListTile* tile = p.tileTitled(u"TCK-0003"_s);
        QVERIFY(tile);
        // Clicks the tile directly, as choose() does, but keeps the chat controller at hand for a
        // wait on the chat alone.
        WindowInput::click(tile);
        LiveChatController* chat = p.state()->chatC();
        QVERIFY(waitUntil([&] { return !chat->isLoading() && !chat->messages().isEmpty(); }));
        settle();
        QVERIFY(!mobile->drawer()->isOpen());
        QVERIFY(field->hasFocus());

        // Types into the window and not into the field, so the letters land there only if the
        // field really has the focus.
        WindowInput::type(window, u"hello"_s);
        QCOMPARE(field->text(), u"hello"_s);
        // Counted before Enter, so that exactly one more request is expected, whatever was logged
        // earlier.
        const qsizetype replies =
            requestsTo(*p.env.server(), u"POST"_s, u"/api/support-tickets/3/replies"_s).size();
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([&] {
            return requestsTo(*p.env.server(), u"POST"_s, u"/api/support-tickets/3/replies"_s)
                       .size() == replies + 1;
        }));
        QCOMPARE(Navigator::instance().currentRoute(), u"/feedbackscreen"_s);

        // Puts the focus into the field first, so there is a known place for it to return to when
        // Escape closes the drawer.
        WindowInput::click(field);
        WindowInput::click(mobile->chatsButton());
        QVERIFY(mobile->drawer()->isOpen());
        WindowInput::pressKey(window, Qt::Key_Escape);
        QVERIFY(!mobile->drawer()->isOpen());
        QVERIFY(field->hasFocus());
    }

    // A choice reads the list again. When that answer comes after the user has opened the
    // drawer once more, the drawer stays open: only the user's own choice closes it.
    void mobileDrawerStaysOpenForALateList() {
        Page p(600);
        auto* mobile = p.variant<FeedbackMobile>();
        QVERIFY(mobile);
        QWidget* window = p.env.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        DevServer& server = *p.env.server();
        const QString listPath = u"/api/support-tickets"_s;
        // Counts reads of the list itself. The log is searched by the beginning of the path, which
        // also finds the reads of single tickets, so the exact path is compared once more.
        const auto listReads = [&] {
            qsizetype n = 0;
            for (const LoggedRequest& r : server.requests(u"GET"_s, listPath))
                if (r.path == listPath) ++n;
            return n;
        };
        AnswerGate gate;
        // The usual handler is taken before the override replaces it and is then wrapped in the
        // gate: the answer has its normal content and is only late.
        DevServer::Handler usual = server.usual(u"GET"_s, listPath);
        QVERIFY(usual);
        server.override(u"GET"_s, listPath, gate.hold(usual));
        const qsizetype before = listReads();

        WindowInput::click(mobile->chatsButton());
        QVERIFY(mobile->drawer()->isOpen());
        ChatListTile* tile = p.tileTitled(u"TCK-0003"_s);
        QVERIFY(tile);
        WindowInput::click(tile);
        // The drawer closes at the click and does not wait for the list, whose answer is still
        // held.
        QVERIFY(!mobile->drawer()->isOpen());
        // Makes sure that the reload has reached the server and is being held before the drawer is
        // opened again. Otherwise the late answer this test is about might not exist yet.
        QVERIFY(waitUntil([&] { return listReads() > before; }));

        WindowInput::click(mobile->chatsButton());
        QVERIFY(mobile->drawer()->isOpen());
        gate.release(8);
        QVERIFY(waitUntil([&] { return !p.list->isLoading(); }));
        // Gives a wrongly closing drawer the time to do so before it is checked. The selection
        // shows that the late list was still taken over.
        settle();
        QVERIFY(mobile->drawer()->isOpen());
        QVERIFY(p.tileTitled(u"TCK-0003"_s)->isSelected());
    }

    void tabletPreviewsNeedRoom() {
        // At 900 the list column is too narrow for previews. Widening the same window to 1090
        // takes it past the limit, so the switch has to happen while the page is open.
        Page p(900);
        auto* tablet = p.variant<FeedbackTablet>();
        QVERIFY(tablet);
        QVERIFY(p.conversations()->width() < FeedbackTablet::kPreviewFromWidth);
        QVERIFY(!p.conversations()->showsSubtitles());
        QCOMPARE(p.tileTitled(u"TCK-0003"_s)->subtitle(), QString());
        p.env.window()->resize(1090, 860);
        settle();
        QVERIFY(p.conversations()->width() >= FeedbackTablet::kPreviewFromWidth);
        QVERIFY(p.conversations()->showsSubtitles());
        QVERIFY(!p.tileTitled(u"TCK-0003"_s)->subtitle().isEmpty());
        // The three values fit 30 per cent of the page, kept between 230 and 330: 150 is raised to
        // 230, 300 stays and 600 is lowered to 330.
        QCOMPARE(FeedbackTablet::listWidthFor(500), 230);
        QCOMPARE(FeedbackTablet::listWidthFor(1000), 300);
        QCOMPARE(FeedbackTablet::listWidthFor(2000), 330);
    }

    void theRouteArgumentOpensATicket() {
        // The ticket is given as an int inside a map, as a caller of the route would pass it. The
        // controller has its id as soon as the page is open; the messages may still be loading.
        Page p(1280, QVariantMap{{u"ticketId"_s, 5}});
        LiveChatController* chat = p.state()->chatC();
        QCOMPARE(chat->ticketId().value_or(0), 5);
        QVERIFY(waitUntil([chat] { return !chat->isLoading(); }));
        QVERIFY(p.tileTitled(u"Payment not reflecting on POS"_s)->isSelected());
    }

    void ticketIdArgument_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<qint64>("id");  // 0: none
        QTest::newRow("whole number") << QVariant(QVariantMap{{u"ticketId"_s, 7}}) << qint64(7);
        // Numbers read from JSON arrive as doubles, so a whole 7.0 has to count as 7, while the
        // 7.5 below is turned down and not rounded.
        QTest::newRow("from JSON") << QVariant(QVariantMap{{u"ticketId"_s, 7.0}}) << qint64(7);
        QTest::newRow("text") << QVariant(QVariantMap{{u"ticketId"_s, u" 12 "_s}}) << qint64(12);
        QTest::newRow("fraction") << QVariant(QVariantMap{{u"ticketId"_s, 7.5}}) << qint64(0);
        QTest::newRow("word") << QVariant(QVariantMap{{u"ticketId"_s, u"seven"_s}}) << qint64(0);
        QTest::newRow("other key") << QVariant(QVariantMap{{u"id"_s, 7}}) << qint64(0);
        // The number alone is not enough; it has to stand under the key `ticketId` in a map.
        QTest::newRow("not a map") << QVariant(7) << qint64(0);
        QTest::newRow("nothing") << QVariant() << qint64(0);
    }
    void ticketIdArgument() {
        QFETCH(QVariant, arguments);
        QFETCH(qint64, id);
        QCOMPARE(Feedbackscreen::ticketIdArgument(arguments).value_or(0), id);
    }

    // What a variant watches the chat controller with goes with it: a new ticket of the chat
    // then reloads nothing on its behalf.
    void aClosedVariantStopsWatching() {
        Page p(1280);
        // Fetched before the variant's state is deleted, because p.state() finds nothing
        // afterwards. The controller itself lives on, which is the case to test.
        QPointer<LiveChatController> chat = p.state()->chatC();
        delete p.state();
        // Drops the requests of opening the page, so that the loop below sees just what the new
        // ticket causes. A reload of the list would show up as the path without "/3".
        p.env.server()->clearLog();
        chat->setTicket(3);
        QVERIFY(waitUntil([&] { return !chat->isLoading(); }));
        settle();
        for (const LoggedRequest& r : p.env.server()->requests())
            QCOMPARE(r.path, u"/api/support-tickets/3"_s);
    }

    void closingThePageReleasesItsControllers() {
        Page p(1280);
        QPointer<LiveChatController> chat = p.state()->chatC();
        QPointer<FeedbackListController> list = p.list;
        // Starts the polling, so the page is closed with a timer running and not in a quiet state.
        p.state()->selectTicket(3);
        QVERIFY(chat->isPolling());
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        // Checked without a wait: the controllers have to be gone by the time the navigation
        // returns, or a poll could still run for a page that no longer exists.
        QVERIFY(!chat);
        QVERIFY(!list);
        QVERIFY(!Registry::instance().isRegistered<LiveChatController>(u"live_chat_main"_s));
    }

    // The support hub pushes the page as an object on top of itself: the controllers still
    // belong to the chat page and go with it.
    void aPushedPageOwnsItsControllers() {
        // Does without Page, which opens the route by name; here the page object is made first and
        // handed to the navigator.
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 860);
        env.window()->show();
        // Puts a page underneath, so that back() has somewhere to go.
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        Navigator::instance().push(new Feedbackscreen, u"/feedbackscreen"_s,
                                   QVariantMap{{u"ticketId"_s, 3}});
        settle();
        QPointer<LiveChatController> chat =
            Registry::instance().find<LiveChatController>(u"live_chat_main"_s);
        QVERIFY(chat);
        QCOMPARE(chat->ticketId().value_or(0), 3);
        QVERIFY(Navigator::instance().back());
        QVERIFY(!chat);
        QVERIFY(!Registry::instance().isRegistered<FeedbackListController>());
    }

    // Rows far from view are only guessed; they are laid out as they come near, and a row above
    // the visible part that turns out taller or shorter does not move what is shown.
    void farRowsAreLaidOutWhenNear() {
        // The list stands alone here, without page or server, at a fixed size, so the number of
        // rows in view depends only on the texts.
        ChatMessageList list;
        list.resize(420, 600);
        list.show();
        QList<ChatMessage> messages;
        for (int i = 0; i < 400; ++i) {
            // Gives the rows different heights, so that a guess is often wrong: row 0 has 3 words,
            // row 5 has 38, row 6 has 5. The number at the end makes each text unique.
            const QString text =
                QString(u"word "_s).repeated(3 + (i * 7) % 40) + QString::number(i);
            messages.append({text,
                             i % 3 == 0,
                             QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(i * 60),
                             {},
                             {},
                             false});
        }
        list.setMessages(messages);
        QVERIFY(list.rowsMeasured() > 0);
        // Measuring all 400 rows on opening would be slow for a long conversation. About a
        // screenful and its surroundings is allowed, not more.
        QVERIFY(list.rowsMeasured() < 60);
        QScrollBar* bar = list.verticalScrollBar();
        // The maximum rests on guessed heights, and measuring the last rows changes it. The last
        // bubble has to be in view all the same.
        bar->setValue(bar->maximum());
        QVERIFY(list.bubbleAt(399));
        QVERIFY(list.bubbleAt(399)->y() < list.viewport()->height());
        // The jump may measure the rows at the end, but not the ones passed over in between.
        QVERIFY(list.rowsMeasured() < 120);
        // A QPointer, so that a bubble removed while scrolling is noticed by the check in the loop
        // and is not read after its deletion.
        const QPointer<ChatBubble> shown = list.bubbleAt(395);
        for (int step = 0; step < 4; ++step) {
            QVERIFY(shown);
            const int y = shown->y();
            // Going up by 90 brings unmeasured rows near, and their real heights replace the
            // guesses. The bubble must still move down by exactly 90, say from y 200 to 290; a
            // correction that leaked into the view would make it jump.
            bar->setValue(bar->value() - 90);
            QCOMPARE(shown->y(), y + 90);
        }
        // Every bubble stands where the rows above it end.
        const QList<ChatBubble*> bubbles = list.liveBubbles();
        for (qsizetype i = 1; i < bubbles.size(); ++i)
            QCOMPARE(bubbles.at(i)->y(), bubbles.at(i - 1)->y() + bubbles.at(i - 1)->height());
        // The height in use has to be the one for the bubble's present width, not a guess left
        // over.
        for (ChatBubble* bubble : bubbles)
            QCOMPARE(bubble->height(), ChatBubble::heightFor(bubble->message(), bubble->width()));
    }

    // A poll that brings one more message builds one more bubble; the others stay as they are.
    void anUpdateKeepsUnchangedBubbles() {
        ChatMessageList list;
        // Tall enough to hold many rows at once, so there are plenty of bubbles that an update
        // could wrongly rebuild.
        list.resize(600, 2000);
        list.show();
        QList<ChatMessage> messages;
        for (int i = 0; i < 30; ++i)
            messages.append({u"Message %1"_s.arg(i),
                             i % 2 == 1,
                             QDateTime(QDate(2026, 1, 1), QTime(9, i)),
                             {},
                             {},
                             false});
        list.setMessages(messages);
        const QList<ChatBubble*> before = list.liveBubbles();
        // A running count of bubbles made, which also reveals one that was deleted and built again
        // in the same place.
        const int built = list.bubblesBuilt();
        QVERIFY(built > 0);
        // The same messages once more, as a poll without news brings them: nothing may be built.
        list.setMessages(messages);
        QCOMPARE(list.bubblesBuilt(), built);
        messages.append(
            {u"New answer"_s, true, QDateTime(QDate(2026, 1, 1), QTime(10, 0)), {}, {}, false});
        list.setMessages(messages);
        // At most one more, and possibly none, since the new row is built only if it lies near the
        // view. The loop below compares pointers, so the old bubbles have to be the same objects.
        QVERIFY(list.bubblesBuilt() <= built + 1);
        for (ChatBubble* bubble : before) QVERIFY(list.liveBubbles().contains(bubble));
        // The column stays where it was.
        QCOMPARE(list.verticalScrollBar()->value(), 0);
    }

    // The rows are filled again when the list changes: a row that now shows another
    // conversation does not keep the focus the user gave the old one; a row that still shows
    // it keeps it.
    void reusedRowsDropTheFocus_data() {
        QTest::addColumn<bool>("reordered");
        QTest::newRow("another conversation comes first") << true;
        QTest::newRow("same order") << false;
    }
    void reusedRowsDropTheFocus() {
        QFETCH(bool, reordered);
        Page p(1280);
        // With a single ticket the first and the last would be the same one, and nothing could
        // change places.
        QVERIFY(p.list && p.list->tickets().size() >= 2);
        p.env.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.env.window()));
        ChatListTile* first = p.conversations()->tiles().first();
        const QString firstTitle = first->title();
        // The click in choose() is what gives the row its focus. The choice also reloads the list,
        // so the next line checks that the order is still the same.
        p.choose(firstTitle);
        QCOMPARE(first->title(), firstTitle);
        QVERIFY(first->hasFocus());

        SupportTicket moved = reordered ? p.list->tickets().last() : p.list->tickets().first();
        // An hour ahead makes this ticket the newest, so it goes to the top. In the "same order"
        // row the first ticket is updated instead: the list is refilled there as well, and only
        // the order stays.
        moved.lastMessageAt = QDateTime::currentDateTimeUtc().addSecs(3600);
        p.list->upsertTicket(moved);
        settle();
        QCOMPARE(p.conversations()->tiles().first(), first);  // the same row, filled again
        // Both comparisons follow the data row: with a new order the title changes and the focus
        // goes; otherwise both stay.
        QCOMPARE(first->title() != firstTitle, reordered);
        QCOMPARE(first->hasFocus(), !reordered);
        // The focus must not have wandered to the row at the end either.
        QVERIFY(!p.conversations()->tiles().last()->hasFocus());
    }
};

}  // namespace tst_feedbackscreen

OVRA_TEST_MAIN(tst_feedbackscreen::TestFeedbackscreen)
#include "tst_feedbackscreen.moc"

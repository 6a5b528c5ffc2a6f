// The support chat's writes (a new conversation, a reply, a file sent in reply) and the report
// request, through every way a write fails (see support/write_faults.h).
#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "controllers/reports/report_controller.h"
#include "custom/widgets/primary_button.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "support/write_faults.h"
#include "views/contact_support/feedbackscreen.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_input_bar.h"
#include "views/contact_support/layouts/feedback/widget/message_pane.h"
#include "views/reports/widget/report_form.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace tst_support_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

// The demo admin's ticket without a subject, which the replies go to.
constexpr qint64 kTicket = 3;
const QString kWords = u"The printer stopped after the update"_s;

// Opens `route` over the support hub, so that going back leaves it.
void openOverHub(const QString& route, const QVariant& arguments = {}) {
    // The routes have to be registered before either name can be opened. offAllNamed clears what
    // was open and leaves the hub at the bottom, and toNamed then puts the route on top of it.
    Navigator::instance().setRoutes(AppRoutes::routes());
    Navigator::instance().offAllNamed(u"/contact_support"_s);
    Navigator::instance().toNamed(route, arguments);
    TestLayout::settle();
}

// The chat page with a message typed: the first of a new conversation, or a reply (with a file
// when `withFile`) in an open one. The press is the send button's.
class ChatPress final : public Press {
public:
    enum class Kind { NewConversation, Reply, File };

    // Every early return leaves m_ready false, so ready() reports a page that never got as far as
    // the typed message, and opens() then hands out no press.
    ChatPress(TestEnv& env, Kind kind) : m_env(env), m_kind(kind) {
        env.signInAs(DemoState::kAdminEmail);
        // The delay has to be in place before a message is sent. It is one day in milliseconds, 24
        // * 3600 * 1000 = 86,400,000, which still fits an int.
        env.server()->withState([](DemoState& s) {
            s.support.agentReplyDelayMs = 24 * 3600 * 1000;  // support stays quiet
            return 0;
        });
        openOverHub(u"/feedbackscreen"_s, kind == Kind::NewConversation
                                              ? QVariant()
                                              : QVariant(QVariantMap{{u"ticketId"_s, kTicket}}));
        auto* page = qobject_cast<Feedbackscreen*>(Navigator::instance().currentPage());
        auto* state = page ? page->currentWidget()->findChild<FeedbackVariantState*>() : nullptr;
        auto* pane = page ? page->currentWidget()->findChild<MessagePane*>() : nullptr;
        if (!state || !pane) return;
        m_list = state->listC();
        m_chat = state->chatC();
        m_input = pane->inputBar();
        // Only the writes and what they set off read the conversation.
        m_chat->setPollInterval(24 * 3600 * 1000);
        // A new conversation has no open ticket to wait for, so the loaded list and an idle chat
        // are enough; a reply also needs the ticket, or the message would have nowhere to go.
        if (!waitUntil([this] {
                return !m_list->isLoading() && !m_list->tickets().isEmpty() &&
                       !m_chat->isLoading() &&
                       (m_kind == Kind::NewConversation || m_chat->ticket());
            }))
            return;
        if (kind == Kind::File) {
            m_file = env.dir() + u"/receipt.png"_s;
            QFile f(m_file);
            if (!f.open(QIODevice::WriteOnly)) return;
            // The zeros are digit characters, not NUL bytes, so write() does not stop early and
            // the file gets all 12 bytes: the 8 of the PNG signature and 4 of filler.
            f.write("\x89PNG\r\n\x1a\n0000");
            f.close();
            // The hook has to be set before the attach button is clicked, since it answers in
            // place of the dialog. It holds its own copy of the path and so does not depend on
            // this object.
            FilePicker::setTestHook(
                [file = m_file](const FilePicker::Options&) { return QStringList{file}; });
            // The click alone does not prove that the file was taken, so the wait ends when the
            // controller holds it.
            if (!WindowInput::click(m_input->attachButton()) ||
                !waitUntil([this] { return m_chat->selectedFile().has_value(); }))
                return;
        }
        // The keys are sent to the window, not to the field, so the field needs the focus first.
        if (!WindowInput::click(m_input->field())) return;
        WindowInput::type(m_input->field()->window(), kWords.toLower(), 20);
        // Compares the controller's text, not the field's, so a lost key or an unconnected field
        // leaves the press not ready. The words are lower-cased here and in stored(), and both
        // have to match.
        m_ready = m_chat->inputController()->text() == kWords.toLower();
    }
    // The hook is static and would outlive this press, answering a later file picker with this
    // file.
    ~ChatPress() override { FilePicker::setTestHook({}); }
    bool ready() const { return m_ready; }

    // A missing input bar or a failed click gives false, and settled() then stays false as well.
    bool press() override {
        m_pressed = m_input && WindowInput::click(m_input->sendButton());
        return m_pressed;
    }
    // m_chat turns null when the controller is deleted, for example because the page was left;
    // nothing is left to wait for then, so that counts as settled.
    bool settled() const override { return m_pressed && (!m_chat || !m_chat->isSending()); }
    // Counts in the demo server's state, not on the page, so a message stored twice gives 2 and
    // one that never arrived gives 0, whatever the chat shows.
    int stored() const override {
        const QString words = kWords.toLower();
        const Kind kind = m_kind;
        return m_env.server()->withState([&](DemoState& s) {
            int count = 0;
            for (const QJsonValue& v : std::as_const(s.support.tickets)) {
                const QJsonObject t = v.toObject();
                if (kind == Kind::NewConversation) {
                    count += t.value(u"first_message"_s).toString() == words;
                    continue;
                }
                if (t.value(u"id"_s).toInteger() != kTicket) continue;
                for (const QJsonValue& r : t.value(u"public_replies"_s).toArray()) {
                    const QJsonObject reply = r.toObject();
                    const bool withFile = !reply.value(u"attachments"_s).toArray().isEmpty();
                    // The attachment has to fit the kind: for File, a reply with the right words
                    // but no attachment adds 0, and for Reply one that carries a file adds 0.
                    count += reply.value(u"message"_s).toString() == words &&
                             withFile == (kind == Kind::File);
                }
            }
            return count;
        });
    }

private:
    TestEnv& m_env;
    Kind m_kind;
    // These belong to the page, which can go away while the write is still running, so they are
    // guarded pointers that turn null instead of dangling.
    QPointer<FeedbackListController> m_list;
    QPointer<LiveChatController> m_chat;
    QPointer<ChatInputBar> m_input;
    QString m_file;
    bool m_ready = false;
    bool m_pressed = false;
};

// The reports page with its form as it opens (the session's e-mail, today's transactions): the
// press is "Generate Report".
class ReportPress final : public Press {
public:
    explicit ReportPress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        openOverHub(u"/reports"_s);
        QWidget* page = Navigator::instance().currentPage();
        m_form = page ? page->findChild<ReportForm*>() : nullptr;
        if (m_form) m_controller = m_form->controller();
    }
    bool ready() const { return m_form && m_controller; }

    bool press() override {
        m_pressed = m_form && WindowInput::click(m_form->generateButton());
        return m_pressed;
    }
    bool settled() const override {
        return m_pressed && (!m_controller || !m_controller->isLoading());
    }
    // Takes the length of the whole list, with no starting count subtracted.
    int stored() const override {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.dashboard.generatedReports.size()); });
    }

private:
    TestEnv& m_env;
    QPointer<ReportForm> m_form;
    QPointer<ReportController> m_controller;
    bool m_pressed = false;
};

// Makes the opener for a row. The arguments are copied into the closure, so it can be called again
// with a new environment, and each call builds its own press. ready() is asked on P because the
// press is handed on as a plain Press; a null result means the page could not be prepared.
template <class P, class... Args>
std::function<std::unique_ptr<Press>(TestEnv&)> opens(Args... args) {
    return [args...](TestEnv& env) -> std::unique_ptr<Press> {
        auto press = std::make_unique<P>(env, args...);
        if (!press->ready()) return nullptr;
        return press;
    };
}

const QList<Write>& writes() {
    // Built on the first call and then shared, so the data slot and the test slot work from the
    // same rows. In the reply routes the group stands for one path segment, the ticket's id:
    // /api/support-tickets/3/replies matches.
    static const QList<Write> all{
        {.name = u"new conversation"_s,
         .method = u"POST"_s,
         .route = u"/api/support-tickets"_s,
         .create = true,
         .foundWords = u"your conversation was started"_s,
         .open = opens<ChatPress>(ChatPress::Kind::NewConversation)},
        {.name = u"reply"_s,
         .method = u"POST"_s,
         .route = u"/api/support-tickets/([^/]+)/replies"_s,
         .foundWords = u"your message arrived"_s,
         .open = opens<ChatPress>(ChatPress::Kind::Reply)},
        {.name = u"file in reply"_s,
         .method = u"POST"_s,
         .route = u"/api/support-tickets/([^/]+)/replies"_s,
         .foundWords = u"your message arrived"_s,
         .open = opens<ChatPress>(ChatPress::Kind::File)},
        {.name = u"report request"_s,
         .method = u"POST"_s,
         .route = u"/api/reports/generate"_s,
         .create = true,
         .open = opens<ReportPress>()},
    };
    return all;
}

}  // namespace

// Qt Test calls everyFault_data first to fill the table, then everyFault once for each row in it.
class TestSupportWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_support_writes

OVRA_TEST_MAIN(tst_support_writes::TestSupportWrites)
#include "tst_support_writes.moc"

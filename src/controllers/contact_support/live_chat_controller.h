#pragma once

#include "controllers/write_doubt.h"
#include "models/feedback_model.h"
#include "models/support/support_ticket.h"
#include "platform/controller.h"
#include "repo/write_outcome.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>
#include <utility>

class AuthTextController;
class FeedbackListController;
class QTimer;
class SupportRepository;

// One support conversation of the chat page: a new draft offering the issue types as quick
// replies, or an open ticket whose messages it loads and then reloads every 3 seconds. It sends
// text and files, creating the ticket with the first message of a draft.
//
// States: Draft (no ticket, quick replies shown), Open (a ticket, the poll running) and Idle
// (neither; only reached by the page's own choices).
//
// Observable: messagesChanged, loadingChanged, sendingChanged, conversationChanged (ticket id,
// draft flag, issue type, loaded ticket) and selectedFileChanged, each followed by changed().
class LiveChatController : public Controller {
    Q_OBJECT
public:
    static inline const QStringList kQuickReplies = {
        QStringLiteral("Inventory"),  QStringLiteral("Login problems"),
        QStringLiteral("Payments"),   QStringLiteral("POS"),
        QStringLiteral("Bug report"), QStringLiteral("Feature request"),
        QStringLiteral("Account"),    QStringLiteral("Other")};
    static inline const QString kDefaultIssueType = QStringLiteral("Other");
    static constexpr int kPollIntervalMs = 3000;
    static constexpr int kSubjectWords = 6;
    static constexpr int kSubjectLength = 45;
    static constexpr int kPreviewLength = 45;

    // Without a ticket id the controller starts as a draft; with one it opens that ticket (the
    // load and the poll start when it is registered). `repository`: tests; none makes its own.
    explicit LiveChatController(std::optional<qint64> ticketId = std::nullopt,
                                SupportRepository* repository = nullptr, QObject* parent = nullptr);
    ~LiveChatController() override;

    // The controller registered under `tag`, or a new one for `ticketId` registered now.
    static LiveChatController* findOrRegister(const QString& tag, std::optional<qint64> ticketId);

    void onInit() override;
    void onClose() override;

    // --- state ---
    AuthTextController* inputController() const { return m_input; }
    const QList<ChatMessage>& messages() const { return m_messages; }
    QStringList quickReplies() const { return kQuickReplies; }
    bool isLoading() const { return m_isLoading; }
    bool isSending() const { return m_isSending; }
    const std::optional<SupportTicket>& ticket() const { return m_ticket; }
    std::optional<qint64> ticketId() const { return m_ticketId; }
    bool showQuickReplies() const { return m_isDraft; }
    std::optional<QString> selectedFile() const { return m_selectedFile; }
    QString issueType() const { return m_issueType; }
    // The file last sent from this client for each ticket.
    const QHash<qint64, QString>& pendingAttachmentPaths() const {
        return m_pendingAttachmentPaths;
    }

    // --- conversation ---
    // Opens `ticketId`: the messages are cleared and loaded, the poll restarts for it. The typed
    // text stays.
    void setTicket(qint64 ticketId);
    // A new draft: quick replies shown, no ticket, nothing typed.
    void startNewDraftChat();
    // Loads the ticket into the messages and updates the list's entry and unread state. A silent
    // load shows no loading state and no failure. A load that ends after the open conversation
    // changed, or after a newer load of the same ticket, never replaces the messages. Returns
    // whether the ticket was read.
    QCoro::Task<bool> loadTicket(qint64 ticketId, bool silent = false);

    // --- sending ---
    // Sends the typed text and/or the chosen file; in a draft the first message creates the
    // ticket. Does nothing while a send runs. A failed send puts the text back into an empty
    // input and keeps the file chosen. A message whose answer was lost may have arrived: the
    // conversation is read again at once and says which; the text and the file go back only
    // when the message is not in it. When that read fails, the text goes back and sending again
    // to that conversation asks first. A new conversation whose answer was lost may have been
    // started: the conversation list is read again and, when it holds the new one, that one
    // opens and the page says so; otherwise the text goes back, and the next first message of
    // this draft goes only when the user says so (a new draft starts afresh).
    QCoro::Task<void> sendFromInput();
    // In a draft: makes the label the issue type and sends it.
    QCoro::Task<void> tapQuickReply(const QString& label);
    QCoro::Task<void> pickAttachment();
    void removeSelectedFile();

    // --- the poll ---
    bool isPolling() const;
    // Tests: a shorter poll interval (applies from the next start of the poll).
    void setPollInterval(int ms) { m_pollIntervalMs = ms; }
    // One tick of the poll: a silent load of the open ticket, unless a load of it is running.
    // Returns whether a load started.
    bool pollTick();

    // --- rules, shared with the page and tests ---
    static QString _summarizeSubject(const QString& text);
    static std::pair<QString, std::optional<QDateTime>> _computeLastPreviewFromMessages(
        const QList<ChatMessage>& messages);
    static std::optional<QDateTime> _latestMessageAt(const SupportTicket& ticket);
    static bool _lastMessageIsAdmin(const SupportTicket& ticket);
    // Whether support wrote the reply: "is_support", else no user id, else another user than
    // the ticket's.
    static bool isFromSupport(const SupportReply& reply, const SupportTicket& ticket);
    // The messages of a loaded ticket; `pendingPath` is the file last sent from here for it.
    static QList<ChatMessage> messagesOf(const SupportTicket& ticket,
                                         const std::optional<QString>& pendingPath,
                                         const QDateTime& now);
    // The id of a creation answer: its "id", else its "ticket" object's "id".
    static std::optional<qint64> createdTicketId(const QJsonValue& answer);

    static inline const QString kLoadFailed = QStringLiteral("Failed to load conversation");
    static inline const QString kCreateFailed = QStringLiteral("Could not create ticket");
    static inline const QString kSendFailed = QStringLiteral("Failed to send message");
    static inline const QString kPickFailed = QStringLiteral("Failed to pick file");
    static inline const QString kSendMaybeSent =
        QStringLiteral("No answer came through; your message may have been sent.");
    static inline const QString kSendFound = QStringLiteral(
        "No answer came through, but your message arrived: it is in the conversation.");
    static inline const QString kCreateMaybeSent = QStringLiteral(
        "No answer came through; your conversation may have been started. Check the "
        "conversation list before sending it again.");
    static inline const QString kCreateFound = QStringLiteral(
        "No answer came through, but your conversation was started: it is open now.");
    // The same first message sent again after its conversation may have been started.
    static WriteDoubt::Question createQuestion() {
        return {QStringLiteral("This conversation may have been started"),
                QStringLiteral("This message was sent before and no answer came back, so the "
                               "conversation may exist already. Check the conversation list "
                               "before sending it again."),
                QStringLiteral("Send again")};
    }
    // A message sent again to a conversation that may hold it already.
    static WriteDoubt::Question replyQuestion() {
        return {QStringLiteral("This message may have been sent"),
                QStringLiteral("A message was sent to this conversation and no answer came "
                               "back, so it may have arrived. Check the conversation before "
                               "sending it again."),
                QStringLiteral("Send again")};
    }

Q_SIGNALS:
    void messagesChanged();
    void loadingChanged();
    void sendingChanged();
    void conversationChanged();
    void selectedFileChanged();
    void changed();

private:
    // What became of the first message of a draft: its outcome, the ticket when one is known
    // (a stored outcome without one: the server's answer named none), and whether its answer
    // was lost and the conversation list showed it.
    struct Created {
        WriteOutcome outcome;
        std::optional<qint64> id;
        bool found = false;
    };
    // The open ticket, or the one the first message of a draft creates.
    QCoro::Task<Created> _ensureTicketCreated(QString firstText);
    // After a creation whose answer was lost: reads the conversation list again and gives the
    // ticket it holds now that was not there before (`before`) and says `subject`, `firstText`
    // and `type`; none when the list cannot tell.
    QCoro::Task<std::optional<qint64>> findCreatedTicket(QSet<qint64> before, QString subject,
                                                         QString firstText, QString type);
    // Sends a reply, or a file with its caption, to the ticket.
    QCoro::Task<WriteOutcome> _sendToTicket(qint64 id, QString text, std::optional<QString> file);
    // The ticket read again after a message whose answer was lost: Done when more of the user's
    // messages say `said` (with a file or without) than `before`, NotDone when not, NotRead
    // when it could not be read or `before` is not known (-1).
    QCoro::Task<WriteDoubt::Found> _readBack(qint64 id, QString said, bool withFile, int before);
    // Loads the ticket as loadTicket does and gives what was read.
    QCoro::Task<std::optional<SupportTicket>> _load(qint64 ticketId, bool silent);
    // How many of the user's replies in `ticket` say `said`, with a file or without.
    static int ownReplies(const SupportTicket& ticket, const QString& said, bool withFile);
    // What a message says on the server: a file sent without words says "Attachment".
    static QString captionOf(const QString& text, bool withFile);
    void _startPolling(qint64 ticketId);
    void _stopPolling();
    // The bubble of a message being sent, shown at once; it is given back so that a failed send
    // can take it away again.
    ChatMessage _addLocalMessage(const std::optional<QString>& file, const QString& text);
    void _removeLocalMessage(const ChatMessage& local);
    FeedbackListController* _listC() const;
    static void _errorSnack(const QString& title, const QString& message);

    void setMessages(QList<ChatMessage> messages);
    void setLoading(bool loading);
    void setSending(bool sending);
    void setSelectedFile(std::optional<QString> file);
    void conversationEdited();
    SupportRepository* repo();

    QPointer<SupportRepository> m_repo;
    AuthTextController* m_input;
    QList<ChatMessage> m_messages;
    bool m_isLoading = false;
    bool m_isSending = false;
    std::optional<SupportTicket> m_ticket;
    std::optional<qint64> m_ticketId;
    bool m_isDraft = true;
    std::optional<QString> m_selectedFile;
    QString m_issueType = kDefaultIssueType;
    QHash<qint64, QString> m_pendingAttachmentPaths;
    // The draft's first message, sent without an answer that a read has not settled.
    WriteDoubt m_createDoubt{createQuestion()};
    // Messages to a conversation (by ticket id), sent without an answer that no read settled.
    WriteDoubt m_replyDoubt{replyQuestion()};

    QTimer* m_pollTimer = nullptr;
    int m_pollIntervalMs = kPollIntervalMs;

    // Every switch of the conversation starts a new epoch; loads and sends of an older epoch
    // no longer touch what is shown.
    quint64 m_epoch = 0;
    quint64 m_loadsStarted = 0;
    quint64 m_visibleLoad = 0;                   // the non-silent load that owns the loading state
    QHash<qint64, int> m_loadsRunning;           // ticket id -> loads in flight
    QHash<qint64, quint64> m_newestLoadApplied;  // ticket id -> newest load that was applied
};

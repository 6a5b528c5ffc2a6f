/*
 * Runs one support conversation at a time: a draft without an id, or a ticket that is loaded,
 * polled by a timer and written to. A send shows a local bubble first, creates the ticket if there
 * is none, writes the reply or file, and then loads the ticket so that the server's messages
 * replace the bubble. Coroutines compare m_epoch after waiting, since each change of conversation
 * raises it and makes older work stale. When the answer to a write is lost, the controller looks
 * on the server for what was written, and otherwise asks before sending again. Each applied load
 * also updates the ticket and its read state in the conversation list, if one is registered.
 */
#include "controllers/contact_support/live_chat_controller.h"

#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/write_step.h"
#include "models/model_json.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/support/support_repository.h"
#include "utils/chat/chat_utils.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// A missing text and a blank one both become an empty string, so callers need a single check.
QString trimmedOr(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}
}  // namespace

LiveChatController::LiveChatController(std::optional<qint64> ticketId,
                                       SupportRepository* repository, QObject* parent)
    : Controller(parent),
      m_repo(repository),
      m_input(new AuthTextController(this)),
      m_pollTimer(new QTimer(this)) {
    connect(m_pollTimer, &QTimer::timeout, this, &LiveChatController::pollTick);
    // The load and the poll of a given ticket start in onInit, once the controller is registered.
    if (ticketId) {
        m_ticketId = ticketId;
        m_isDraft = false;
    }
}

LiveChatController::~LiveChatController() = default;

// The ticket id is used only when a controller is made. One already registered under the tag keeps
// the conversation it has; setTicket changes that.
LiveChatController* LiveChatController::findOrRegister(const QString& tag,
                                                       std::optional<qint64> ticketId) {
    return Registry::instance().findOrPut<LiveChatController>(
        [ticketId] { return new LiveChatController(ticketId); }, Registry::Lifetime::RouteScoped,
        tag);
}

SupportRepository* LiveChatController::repo() {
    if (!m_repo) m_repo = new SupportRepository(this);
    return m_repo;
}

// May be null, as the list is looked up and not created; each caller checks for that.
FeedbackListController* LiveChatController::_listC() const {
    return Registry::instance().find<FeedbackListController>();
}

void LiveChatController::onInit() {
    if (!m_ticketId) return;
    // Both run without being awaited: a QCoro task starts at once and goes on after its task
    // object is dropped.
    _startPolling(*m_ticketId);
    loadTicket(*m_ticketId);
}

void LiveChatController::onClose() {
    _stopPolling();
    // Loads still on their way now carry an old epoch, so they neither replace the messages nor
    // show an error.
    ++m_epoch;
}

// ---------------------------------------------------------------- state

void LiveChatController::setMessages(QList<ChatMessage> messages) {
    // Replaces the whole list and signals even when the content is the same, unlike the setters
    // below, which stay silent without a change.
    m_messages = std::move(messages);
    Q_EMIT messagesChanged();
    Q_EMIT changed();
}

void LiveChatController::setLoading(bool loading) {
    if (m_isLoading == loading) return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
    Q_EMIT changed();
}

void LiveChatController::setSending(bool sending) {
    if (m_isSending == sending) return;
    m_isSending = sending;
    Q_EMIT sendingChanged();
    Q_EMIT changed();
}

void LiveChatController::setSelectedFile(std::optional<QString> file) {
    if (m_selectedFile == file) return;
    m_selectedFile = std::move(file);
    Q_EMIT selectedFileChanged();
    Q_EMIT changed();
}

// One signal for the fields without a setter: the ticket id, the draft flag, the issue type and
// the loaded ticket. Callers change all of them first and call this afterwards, so listeners see a
// consistent conversation.
void LiveChatController::conversationEdited() {
    Q_EMIT conversationChanged();
    Q_EMIT changed();
}

void LiveChatController::_errorSnack(const QString& title, const QString& message) {
    UserNotices::tell(NoticeLook::alert, title, message);
}

// ---------------------------------------------------------------- conversation

void LiveChatController::setTicket(qint64 ticketId) {
    _stopPolling();
    // Raised before the new load starts, so that this load carries the new epoch and those of the
    // previous conversation the old one. The messages are emptied at once, so the old conversation
    // is not shown under the new id. Text typed in the input stays, whereas startNewDraftChat
    // clears it.
    ++m_epoch;
    m_ticketId = ticketId;
    m_isDraft = false;
    setSelectedFile(std::nullopt);
    m_issueType = kDefaultIssueType;
    m_ticket.reset();
    setMessages({});
    conversationEdited();
    _startPolling(ticketId);
    loadTicket(ticketId);
}

void LiveChatController::startNewDraftChat() {
    _stopPolling();
    ++m_epoch;
    // A fresh start: a first message of the draft before is no longer in question.
    m_createDoubt.forget();
    m_isDraft = true;
    m_ticketId.reset();
    m_ticket.reset();
    setSelectedFile(std::nullopt);
    m_issueType = kDefaultIssueType;
    m_input->clear();
    setMessages({});
    // A load of the conversation left behind no longer owns the loading state.
    m_visibleLoad = 0;
    setLoading(false);
    conversationEdited();
}

void LiveChatController::_startPolling(qint64) {
    // The id is not needed, since pollTick reads m_ticketId at each tick. Restarting gives a full
    // interval before the first poll; the callers start a load of their own at once.
    m_pollTimer->stop();
    m_pollTimer->setInterval(m_pollIntervalMs);
    m_pollTimer->start();
}

void LiveChatController::_stopPolling() {
    m_pollTimer->stop();
}

bool LiveChatController::isPolling() const {
    return m_pollTimer->isActive();
}

bool LiveChatController::pollTick() {
    if (!m_ticketId) return false;
    const qint64 id = *m_ticketId;
    // The previous load of this ticket has not answered yet: this tick is skipped rather than
    // stacking another request behind it.
    if (m_loadsRunning.value(id) > 0) return false;
    // Silent: a poll neither shows the loading state nor reports a failure. The result tells
    // whether a load was started.
    loadTicket(id, true);
    return true;
}

// The order of the checks decides. The support flag wins, then a reply without a user counts as
// support, and on a ticket without a known owner the rest counts as the user's. Otherwise the ids
// are compared: a reply by user 7 on a ticket of user 5 is from support.
bool LiveChatController::isFromSupport(const SupportReply& reply, const SupportTicket& ticket) {
    if (reply.isSupport) return true;
    if (!reply.userId) return true;
    if (!ticket.userId) return false;
    return *reply.userId != *ticket.userId;
}

// Builds the bubbles from the ticket alone: its first message, if it has text or a document, then
// each public reply in the order received. One attachment per message is shown, the first. `now`
// stands in where a time is missing.
QList<ChatMessage> LiveChatController::messagesOf(const SupportTicket& ticket,
                                                  const std::optional<QString>& pendingPath,
                                                  const QDateTime& now) {
    QList<ChatMessage> out;
    out.reserve(ticket.publicReplies.size() + 1);

    QString first = trimmedOr(ticket.firstMessage);
    if (ChatUtils::isAttachmentPlaceholder(first)) first.clear();
    if (!first.isEmpty() || !ticket.supportingDocs.isEmpty()) {
        ChatMessage m;
        m.text = first;
        m.isFromSupport = false;
        m.time = ticket.createdAt.value_or(now);
        if (!ticket.supportingDocs.isEmpty()) {
            m.attachmentPath = ticket.supportingDocs.constFirst();
            m.fileName = ChatUtils::lastSegment(*m.attachmentPath);
        }
        out.append(std::move(m));
    }

    // The file last sent from here stands in for a reply that only says "attachment".
    const bool pendingExists = pendingPath && QFileInfo::exists(*pendingPath);
    for (const SupportReply& reply : ticket.publicReplies) {
        QString text = trimmedOr(reply.message);
        const bool placeholder = ChatUtils::isAttachmentPlaceholder(text);
        if (placeholder) text.clear();
        ChatMessage m;
        m.text = text;
        if (!reply.attachments.isEmpty()) {
            m.attachmentPath = reply.attachments.constFirst().trimmed();
            m.fileName = ChatUtils::lastSegment(*m.attachmentPath);
        } else if (placeholder && pendingExists) {
            m.attachmentPath = *pendingPath;
            m.fileName = QFileInfo(*pendingPath).fileName();
            m.attachmentIsLocal = true;
        }
        // Neither text nor file: an empty bubble is not shown.
        if (text.isEmpty() && !m.attachmentPath) continue;
        m.isFromSupport = isFromSupport(reply, ticket);
        m.time = reply.createdAt.value_or(now);
        out.append(std::move(m));
    }
    return out;
}

// The preview is the last message's text cut to kPreviewLength, the attachment marker for a file
// without text, or a dash. An empty list has no time, and _load then takes one from the ticket.
std::pair<QString, std::optional<QDateTime>> LiveChatController::_computeLastPreviewFromMessages(
    const QList<ChatMessage>& messages) {
    if (messages.isEmpty()) return {u"—"_s, std::nullopt};
    const ChatMessage& last = messages.constLast();
    const QString text = last.text.trimmed();
    if (!text.isEmpty()) return {ChatUtils::cut(text, kPreviewLength), last.time};
    if (last.hasAttachment()) return {ChatUtils::kAttachmentMarker, last.time};
    return {u"—"_s, last.time};
}

// The last reply's time, then the ticket's update time, then its creation time, whichever is
// present first. It relies on the newest reply being last in publicReplies.
std::optional<QDateTime> LiveChatController::_latestMessageAt(const SupportTicket& ticket) {
    std::optional<QDateTime> at = ticket.publicReplies.isEmpty()
                                      ? ticket.updatedAt
                                      : (ticket.publicReplies.constLast().createdAt
                                             ? ticket.publicReplies.constLast().createdAt
                                             : ticket.updatedAt);
    return at ? at : ticket.createdAt;
}

bool LiveChatController::_lastMessageIsAdmin(const SupportTicket& ticket) {
    // Without replies the newest message is the user's own first one, so nothing counts as a
    // support answer.
    return !ticket.publicReplies.isEmpty() &&
           isFromSupport(ticket.publicReplies.constLast(), ticket);
}

// True when the server's ticket was read, even if a newer load had already been applied and this
// one was dropped.
QCoro::Task<bool> LiveChatController::loadTicket(qint64 ticketId, bool silent) {
    const std::optional<SupportTicket> loaded = co_await _load(ticketId, silent);
    co_return loaded.has_value();
}

QCoro::Task<std::optional<SupportTicket>> LiveChatController::_load(qint64 ticketId, bool silent) {
    QPointer<LiveChatController> self(this);
    const quint64 epoch = m_epoch;
    // One counter numbers the loads of all tickets, while the running count and the newest applied
    // number are kept per ticket. Load 5 of one ticket thus does not make load 4 of another look
    // outdated.
    const quint64 load = ++m_loadsStarted;
    ++m_loadsRunning[ticketId];
    if (!silent) {
        // The latest visible load owns the loading state. An older one that ends later finds
        // another number here and leaves the state alone.
        m_visibleLoad = load;
        setLoading(true);
    }

    bool failed = false;
    std::optional<SupportTicket> read;
    try {
        QPointer<SupportRepository> source = repo();
        const SupportTicket loaded = co_await source->fetchTicket(ticketId);
        if (!self) co_return loaded;
        read = loaded;
        // A newer load of this ticket has already answered: this one has nothing newer to say.
        if (load > m_newestLoadApplied.value(ticketId)) {
            m_newestLoadApplied.insert(ticketId, load);
            const auto pending = m_pendingAttachmentPaths.constFind(ticketId);
            const QList<ChatMessage> built =
                messagesOf(loaded,
                           pending == m_pendingAttachmentPaths.constEnd() ? std::nullopt
                                                                          : std::optional(*pending),
                           QDateTime::currentDateTime());
            // The epoch alone is not enough: a load for a ticket the user has already left can
            // start under the current epoch, as after _ensureTicketCreated. The id check keeps
            // such a load off the screen, while the list below is still updated.
            if (epoch == m_epoch && m_ticketId == ticketId) {
                m_ticket = loaded;
                setMessages(built);
                conversationEdited();
            }
            if (FeedbackListController* list = _listC(); list && loaded.id) {
                const auto [preview, at] = _computeLastPreviewFromMessages(built);
                const std::optional<QDateTime> when =
                    at ? at : (loaded.updatedAt ? loaded.updatedAt : loaded.createdAt);
                list->upsertTicket(loaded.copyWith(preview, when));
                // The ticket counts as open when it is the one held here, so its messages are
                // marked read; another ticket may become unread.
                list->applyUnreadFromTicket(m_ticketId == ticketId, _lastMessageIsAdmin(loaded),
                                            _latestMessageAt(loaded), loaded);
            }
        }
    } catch (const std::exception& e) {
        failed = true;
        qDebug("live chat: the conversation did not load: %s", e.what());
    }
    if (!self) co_return read;
    // Reached after success and failure alike. If the count stayed above zero, pollTick would skip
    // this ticket from then on.
    if (--m_loadsRunning[ticketId] <= 0) m_loadsRunning.remove(ticketId);
    // A failure of a conversation no longer shown is not reported.
    if (failed && !silent && epoch == m_epoch) _errorSnack(u"Live Chat"_s, kLoadFailed);
    if (!silent && m_visibleLoad == load) setLoading(false);
    co_return read;
}

// ---------------------------------------------------------------- sending

QString LiveChatController::_summarizeSubject(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return u"Live Chat Support"_s;
    static const QRegularExpression space(u"\\s+"_s);
    const QStringList words = trimmed.split(space, Qt::SkipEmptyParts);
    return ChatUtils::cut(words.mid(0, kSubjectWords).join(u' '), kSubjectLength, false);
}

// Accepts the id at the top level or inside a "ticket" object: {"id": 12} and {"ticket": {"id":
// 12}} both give 12. An id that is not a whole number counts as missing, and the search goes on in
// "ticket". Whatever else arrives gives no id, which sendFromInput treats as a failed creation.
std::optional<qint64> LiveChatController::createdTicketId(const QJsonValue& answer) {
    if (!answer.isObject()) return std::nullopt;
    const auto idOf = [](const QJsonObject& object) -> std::optional<qint64> {
        const QJsonValue id = object.value("id"_L1);
        if (!ModelJson::isWholeNumber(id)) return std::nullopt;
        return qint64(id.toDouble());
    };
    const QJsonObject body = answer.toObject();
    if (auto id = idOf(body)) return id;
    const QJsonValue ticket = body.value("ticket"_L1);
    return ticket.isObject() ? idOf(ticket.toObject()) : std::nullopt;
}

// Shows the message before the server has it. The bubble lasts until a load replaces the list, and
// the returned copy is what _removeLocalMessage looks for if the send fails.
ChatMessage LiveChatController::_addLocalMessage(const std::optional<QString>& file,
                                                 const QString& text) {
    ChatMessage m;
    m.text = text;
    m.isFromSupport = false;
    m.time = QDateTime::currentDateTime();
    if (file) {
        m.attachmentPath = *file;
        m.fileName = QFileInfo(*file).fileName();
        m.attachmentIsLocal = true;
    }
    QList<ChatMessage> messages = m_messages;
    messages.append(m);
    setMessages(std::move(messages));
    return m;
}

void LiveChatController::_removeLocalMessage(const ChatMessage& local) {
    // A load that answered meanwhile has already replaced it with the server's messages.
    for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
        if (m_messages.at(i) == local) {
            QList<ChatMessage> messages = m_messages;
            messages.removeAt(i);
            setMessages(std::move(messages));
            return;
        }
    }
}

// Looks for a conversation whose creation got no answer. The list is loaded again and tickets
// known before are skipped: with 4 and 5 known and 6, 5, 4 listed, only 6 is compared. The
// arguments are taken by value because they are needed after the wait, when a caller's references
// could be gone.
QCoro::Task<std::optional<qint64>> LiveChatController::findCreatedTicket(QSet<qint64> before,
                                                                         QString subject,
                                                                         QString firstText,
                                                                         QString type) {
    QPointer<FeedbackListController> list = _listC();
    if (!list) co_return std::nullopt;
    co_await list->fetchTickets();
    if (!list) co_return std::nullopt;
    const auto says = [](const std::optional<QString>& field, const QString& text) {
        // A field the list does not carry counts as a match, so it cannot rule a ticket out. The
        // subject is therefore required to be present below; otherwise a ticket with none of these
        // fields would match.
        return !field || field->trimmed() == text.trimmed();
    };
    for (const SupportTicket& ticket : list->tickets()) {
        if (!ticket.id || before.contains(*ticket.id)) continue;
        if (ticket.subject && says(ticket.subject, subject) &&
            says(ticket.firstMessage, firstText) && says(ticket.typeOfIssue, type))
            co_return ticket.id;
    }
    co_return std::nullopt;
}

// Gives the ticket to write to. An existing one is returned at once as stored, without a write.
// For a draft the outcome is stored with an id when the ticket was made or found again, stored
// without an id when the answer held none, and otherwise the failed or unknown outcome of the
// write.
QCoro::Task<LiveChatController::Created> LiveChatController::_ensureTicketCreated(
    QString firstText) {
    if (m_ticketId) co_return Created{WriteOutcome::stored(), m_ticketId};
    QPointer<LiveChatController> self(this);
    const quint64 epoch = m_epoch;
    const QString subject = _summarizeSubject(firstText);
    const QString type =
        m_issueType.trimmed().isEmpty() ? kDefaultIssueType : m_issueType.trimmed();
    // The conversations listed before it is made: a lost answer is then looked for among the
    // others. Without a list read yet, the list cannot tell.
    std::optional<QSet<qint64>> before;
    if (const FeedbackListController* list = _listC(); list && list->hasLoaded()) {
        before.emplace();
        for (const SupportTicket& ticket : list->tickets())
            if (ticket.id) before->insert(*ticket.id);
    }

    QPointer<SupportRepository> source = repo();
    WriteStep step({.kind = WritesOnTheirWay::Kind::SupportMessage,
                    .owner = this,
                    .told = {u"the new conversation"_s, u"created"_s},
                    .doubt = &m_createDoubt});
    const WriteResult<QJsonValue> written =
        co_await step.run(source->createTicket(firstText, subject, type));
    if (!self) co_return Created{written.outcome, std::nullopt};
    std::optional<qint64> id;
    // An unknown outcome without an earlier list falls to the next branch and is returned as
    // unknown, because there is nothing to compare the tickets with.
    if (written.outcome.isUnknown() && before) {
        // It may have been made: the conversation list tells. When it holds it, nothing is in
        // doubt any more; when it does not, the list may not show it yet, and the doubt stays.
        id = co_await findCreatedTicket(*before, subject, firstText, type);
        if (!self || !id) co_return Created{written.outcome, std::nullopt};
        m_createDoubt.forget();
    } else if (!written.outcome.isStored()) {
        co_return Created{written.outcome, std::nullopt};
    } else {
        id = createdTicketId(*written.value);
        if (!id) co_return Created{written.outcome, std::nullopt};
    }
    // The last value marks a ticket found through the list after a lost answer. The outcome is
    // stored all the same, so the send continues, and sendFromInput tells the user that it was
    // found.
    const Created made{WriteOutcome::stored(), id, written.outcome.isUnknown()};

    // The user may have moved to another conversation while the ticket was made: it is then
    // loaded for the list only, and the conversation shown stays.
    const bool stillHere = epoch == m_epoch;
    if (stillHere) {
        m_ticketId = id;
        m_isDraft = false;
        conversationEdited();
        _startPolling(*id);
    }
    co_await loadTicket(*id, true);
    if (!self) co_return made;
    // The load was another wait, so the epoch is compared again; m_ticket is empty if that load
    // failed. The search is cleared because a filter could hide the new conversation.
    if (stillHere && epoch == m_epoch && m_ticket) {
        if (FeedbackListController* list = _listC()) {
            list->clearSearch();
            list->upsertTicket(*m_ticket);
        }
    }
    co_return made;
}

// Counts the user's own replies with exactly this text and with or without a file, as asked. The
// ticket's first message is not counted. If "ok" was there twice before a send and three times
// after it, the new one has arrived.
int LiveChatController::ownReplies(const SupportTicket& ticket, const QString& said,
                                   bool withFile) {
    int count = 0;
    for (const SupportReply& reply : ticket.publicReplies)
        count += !isFromSupport(reply, ticket) && trimmedOr(reply.message) == said &&
                 reply.attachments.isEmpty() != withFile;
    return count;
}

// A file without text is sent with this caption, so ownReplies must look for the same words to
// recognise it later.
QString LiveChatController::captionOf(const QString& text, bool withFile) {
    return withFile && text.isEmpty() ? u"Attachment"_s : text;
}

QCoro::Task<WriteOutcome> LiveChatController::_sendToTicket(qint64 id, QString text,
                                                            std::optional<QString> file) {
    QPointer<LiveChatController> self(this);
    QPointer<SupportRepository> source = repo();
    WriteStep step({.kind = WritesOnTheirWay::Kind::SupportMessage,
                    .owner = this,
                    .told = {u"your message"_s, u"sent"_s},
                    .doubt = &m_replyDoubt,
                    .doubtKey = QString::number(id)});
    if (file) {
        // Remembered before the upload, so that a poll answering before the upload does can
        // already show the local file for a placeholder reply.
        m_pendingAttachmentPaths.insert(id, *file);
        // Named first: g++ 12 destroys a temporary of a conditional inside co_await twice.
        const QString caption = captionOf(text, true);
        const WriteResult<QJsonValue> sent =
            co_await step.run(source->sendAttachment(*file, caption, id));
        // Deselected after success, and only if the user has not picked another file meanwhile.
        // After a failure the file stays selected for another try.
        if (self && sent.outcome.isStored() && m_selectedFile == file)
            setSelectedFile(std::nullopt);
        co_return sent.outcome;
    }
    const WriteResult<QJsonValue> sent = co_await step.run(source->sendReply(text, id));
    co_return sent.outcome;
}

// Compares the count of equal messages with the one taken before the send: from 2 to 3 means it
// arrived, still 2 means it did not. A failed read, or a count of -1 from before, can prove
// neither and gives NotRead.
QCoro::Task<WriteDoubt::Found> LiveChatController::_readBack(qint64 id, QString said, bool withFile,
                                                             int before) {
    const std::optional<SupportTicket> read = co_await _load(id, true);
    if (!read || before < 0) co_return WriteDoubt::Found::NotRead;
    co_return ownReplies(*read, said, withFile) > before ? WriteDoubt::Found::Done
                                                         : WriteDoubt::Found::NotDone;
}

QCoro::Task<void> LiveChatController::sendFromInput() {
    // One send at a time: a second one (Enter pressed again) would send twice, and in a draft
    // create a second ticket.
    if (m_isSending) co_return;
    QPointer<LiveChatController> self(this);
    // The raw text is kept for putting it back unchanged after a failure; the trimmed one is sent.
    const QString typed = m_input->text();
    const QString text = typed.trimmed();
    const std::optional<QString> file = m_selectedFile;
    if (text.isEmpty() && !file) co_return;

    const bool isNew = !m_ticketId;
    const quint64 epoch = m_epoch;
    // In a new conversation with a file, the text travels as the file's caption in the second
    // step. The first message is then just "Attachment", so the text does not appear twice.
    const QString firstText = (isNew && file) || text.isEmpty() ? u"Attachment"_s : text;
    // A first message whose conversation may have been started, or a message to this
    // conversation that may have arrived although no read could tell: it goes again only when
    // the user says so, whatever was typed since. Nothing is sent meanwhile.
    WriteDoubt& doubt = isNew ? m_createDoubt : m_replyDoubt;
    const QString doubtKey = isNew ? QString() : QString::number(*m_ticketId);
    if (doubt.holds(doubtKey)) {
        // Set while the question is open, so that the guard at the top turns away another send
        // meanwhile.
        setSending(true);
        const bool send = co_await doubt.maySend(doubtKey);
        if (!self) co_return;
        setSending(false);
        // Nothing has been cleared yet, so the typed text stays in the input when the user
        // declines or the conversation has changed.
        if (!send || epoch != m_epoch || (isNew && m_ticketId)) co_return;
    }
    // How many of the user's messages in the conversation say the same before this one goes: a
    // read after a lost answer tells by their number whether it arrived (-1: the conversation
    // has not been read, so no read can tell).
    const QString said = captionOf(text, file.has_value());
    int sameBefore = 0;
    // A new conversation has no replies, so its count starts at 0.
    if (!isNew)
        sameBefore = m_ticket && m_ticket->id == m_ticketId
                         ? ownReplies(*m_ticket, said, file.has_value())
                         : -1;
    m_input->clear();
    const ChatMessage local = _addLocalMessage(file, text);
    setSending(true);

    const Created created = co_await _ensureTicketCreated(firstText);
    if (!self) co_return;
    WriteOutcome outcome = created.outcome;
    const std::optional<qint64> id = created.id;
    // What a read of the conversation showed of a message whose answer was lost.
    std::optional<WriteDoubt::Found> found;
    // A text-only first message went out with the creation of the ticket, so sending it here too
    // would duplicate it. A file, or a message to an existing ticket, still has to be written.
    if (outcome.isStored() && id && (file || !isNew)) {
        outcome = co_await _sendToTicket(*id, text, file);
        if (!self) co_return;
        if (outcome.isUnknown()) {
            // Named first: g++ 12 destroys temporaries inside co_await twice.
            const qint64 ticketId = *id;
            const bool withFile = file.has_value();
            const QString key = QString::number(ticketId);
            std::function<QCoro::Task<WriteDoubt::Found>()> read = [this, ticketId, said, withFile,
                                                                    sameBefore] {
                return _readBack(ticketId, said, withFile, sameBefore);
            };
            found = co_await m_replyDoubt.check(key, std::move(read));
            if (!self) co_return;
        }
    }
    // Loads the server's version, which replaces the local bubble. Silent, because the message is
    // already on screen.
    if (outcome.isStored() && id) {
        co_await loadTicket(*id, true);
        if (!self) co_return;
    }

    // True for a write that was not stored, and for a ticket created without a usable id; the
    // second case shows kCreateFailed, not kSendFailed. The branches below choose the notice, and
    // only a message found by the read turns this off.
    bool giveBack = !outcome.isStored() || !id;
    if (found == WriteDoubt::Found::Done) {
        // The read shows it: it was sent, only its answer was lost.
        giveBack = false;
        if (file && m_selectedFile == file) setSelectedFile(std::nullopt);
        UserNotices::tell(NoticeLook::success, u"Live Chat"_s, kSendFound);
    } else if (found == WriteDoubt::Found::NotRead) {
        _errorSnack(u"Live Chat"_s, kSendMaybeSent);
    } else if (outcome.isUnknown() && isNew && !id) {
        // The list did not show it: the text goes back, and sending it again asks first.
        _errorSnack(u"Live Chat"_s, kCreateMaybeSent);
    } else if (giveBack) {
        // Refused, never sent, or (read again) not in the conversation.
        _errorSnack(u"Live Chat"_s, outcome.isStored() ? kCreateFailed : kSendFailed);
    } else if (created.found) {
        UserNotices::tell(NoticeLook::success, u"Live Chat"_s, kCreateFound);
    }
    // The text is not lost: it goes back into the input, unless something new was typed there
    // or the conversation changed meanwhile. Its bubble goes with it, so that nothing unsent
    // looks delivered.
    if (giveBack && epoch == m_epoch && m_input->text().isEmpty()) {
        // The text typed at first, spaces included. If a load has already replaced the messages,
        // the bubble is gone and its removal does nothing.
        m_input->setText(typed);
        _removeLocalMessage(local);
    }
    // The returns since setSending(true) above are taken only when the controller is gone. A new
    // early return there must reset the flag first, or the guard at the top would block later
    // sends.
    setSending(false);
}

// Works in a draft only. The label becomes the issue type and, through the input, also the first
// message, replacing what was typed. It is read before the first wait, as the reference may not
// outlive the caller.
QCoro::Task<void> LiveChatController::tapQuickReply(const QString& label) {
    if (!m_isDraft || m_isSending) co_return;
    QPointer<LiveChatController> self(this);
    m_issueType = label;
    m_input->setText(label);
    conversationEdited();
    co_await sendFromInput();
}

QCoro::Task<void> LiveChatController::pickAttachment() {
    QPointer<LiveChatController> self(this);
    bool failed = false;
    QStringList chosen;
    try {
        FileOpenChoice choice;
        choice.title = u"Choose a file"_s;
        chosen = co_await UserQuestions::get().pickFilesToOpen(choice);
    } catch (const std::exception& e) {
        failed = true;
        qDebug("live chat: the file dialog failed: %s", e.what());
    }
    // The dialog can outlast the page, so this check comes before the notice and the selection.
    if (!self) co_return;
    if (failed) {
        _errorSnack(u"Attachment"_s, kPickFailed);
        co_return;
    }
    // An empty choice keeps the file selected before; of several files the first is taken.
    if (!chosen.isEmpty()) setSelectedFile(chosen.constFirst());
}

void LiveChatController::removeSelectedFile() {
    setSelectedFile(std::nullopt);
}

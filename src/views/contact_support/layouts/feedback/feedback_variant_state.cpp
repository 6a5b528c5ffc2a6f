/*
 * Links the conversation list to the chat of one page variant. Choices made in the list go through
 * showTicket to the chat controller, and ticket changes in the chat come back through
 * chatTicketChanged, which reloads the list and shows the ticket again. The observed and last
 * handled ids keep these two directions from triggering each other without end.
 */
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"

#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "platform/registry.h"

namespace {
// Registers into the page's own entry even when a variant is built while another page is on
// top (a resize of the window builds the variant for the new width).
class ScopeGuard {
public:
    // Sets the registry's current scope for the guard's lifetime; with kNoScope the current scope
    // is kept. The destructor puts the previous one back on every way out.
    explicit ScopeGuard(int scope) : m_previous(Registry::instance().currentScope()) {
        if (scope != Registry::kNoScope) Registry::instance().setCurrentScope(scope);
    }
    ~ScopeGuard() { Registry::instance().setCurrentScope(m_previous); }
    // A copy would restore the scope a second time, perhaps after someone else had changed it.
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    int m_previous;
};
}  // namespace

FeedbackVariantState::FeedbackVariantState(const QString& tag, std::optional<qint64> ticketId,
                                           int scope, QObject* parent)
    : QObject(parent), m_tag(tag), m_ticketId(ticketId) {
    {
        // The inner block ends the guard right after both lookups, so the rest of the constructor
        // runs in the caller's scope.
        const ScopeGuard guard(scope);
        m_listC = FeedbackListController::findOrRegister();
        m_chatC = LiveChatController::findOrRegister(tag, ticketId);
    }
    // The ticket present at the start counts as already seen, so opening the page on it does not
    // trigger a reload.
    m_observedTicketId = m_chatC->ticketId();
    connect(m_chatC, &LiveChatController::conversationChanged, this,
            &FeedbackVariantState::chatTicketChanged);
}

FeedbackListController* FeedbackVariantState::listC() const {
    return m_listC;
}

LiveChatController* FeedbackVariantState::chatC() const {
    return m_chatC;
}

void FeedbackVariantState::chatTicketChanged() {
    if (!m_chatC) return;
    const std::optional<qint64> now = m_chatC->ticketId();
    // This stops the loop: after showTicket(7) the chat may report 7, which is handled once; the
    // showTicket(7) that follows the reload finds 7 already observed.
    if (now == m_observedTicketId) return;
    m_observedTicketId = now;
    // A new draft is not a conversation to select.
    if (!now || now == m_lastHandledTicketId) return;
    // Recorded before the reload starts. A move from ticket 7 to a draft and back to 7 therefore
    // causes no second reload.
    m_lastHandledTicketId = now;
    handleTicket(*now);
}

QCoro::Task<void> FeedbackVariantState::handleTicket(qint64 ticketId) {
    // The page can be closed while the tickets are loading, so this object is checked again after
    // the wait, before any member is used.
    QPointer<FeedbackVariantState> self(this);
    QPointer<FeedbackListController> list = m_listC;
    if (!list) co_return;
    list->clearSearch();
    co_await list->fetchTickets();
    if (!self) co_return;
    // Not the user's choice: a drawer the user opened meanwhile stays open.
    showTicket(ticketId);
}

void FeedbackVariantState::selectTicket(qint64 ticketId) {
    showTicket(ticketId);
    if (m_afterChoice) m_afterChoice();
}

void FeedbackVariantState::showTicket(qint64 ticketId) {
    m_ticketId = ticketId;
    Q_EMIT selectionChanged();
    if (m_chatC) m_chatC->setTicket(ticketId);
    if (m_listC) {
        // Stays empty when the ticket is not in the loaded list; markRead is called all the same.
        std::optional<QDateTime> seen;
        for (const SupportTicket& t : m_listC->tickets()) {
            if (t.id != ticketId) continue;
            seen = t.activityTime();
            break;
        }
        m_listC->markRead(ticketId, seen);
    }
}

void FeedbackVariantState::newChat() {
    // The chat is switched first, so listeners to selectionChanged find the draft in place and no
    // ticket selected.
    if (m_chatC) m_chatC->startNewDraftChat();
    m_ticketId.reset();
    Q_EMIT selectionChanged();
    if (m_afterChoice) m_afterChoice();
}

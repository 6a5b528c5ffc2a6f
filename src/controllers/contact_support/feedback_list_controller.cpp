/*
 * Keeps the list of support tickets in memory, sorted by last activity, together with a search
 * text and a read state per ticket. fetchTickets replaces the whole list from the repository,
 * while upsertTicket changes a single entry between loads; both sort again before they signal.
 * Searching never alters the stored list, since filteredTickets builds a new one on each call. The
 * read state lives in two hashes keyed by ticket id, so it survives a reload of the list.
 */
#include "controllers/contact_support/feedback_list_controller.h"

#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "repo/support/support_repository.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

FeedbackListController::FeedbackListController(SupportRepository* repository, QObject* parent)
    : Controller(parent), m_repo(repository), m_search(new AuthTextController(this)) {}

FeedbackListController* FeedbackListController::findOrRegister() {
    return Registry::instance().findOrPut<FeedbackListController>(
        [] { return new FeedbackListController; });
}

SupportRepository* FeedbackListController::repo() {
    // Made on first use when none was given, and again if the given one has been destroyed
    // meanwhile.
    if (!m_repo) m_repo = new SupportRepository(this);
    return m_repo;
}

void FeedbackListController::onInit() {
    fetchTickets();
    connect(m_search, &AuthTextController::textChanged, this,
            [this](const QString& text) { setSearchQuery(text.trimmed()); });
}

QDateTime FeedbackListController::orderKey(const SupportTicket& ticket) {
    // A ticket without a valid activity time gets the epoch as its key and so sorts behind the
    // tickets with later dates.
    if (const auto at = ticket.activityTime(); at && at->isValid()) return *at;
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

void FeedbackListController::sortNewestFirst(QList<SupportTicket>& tickets) {
    // Each key once: the comparison runs many times per ticket.
    QList<std::pair<qint64, SupportTicket>> keyed;
    keyed.reserve(tickets.size());
    // The key is computed before the ticket is moved into the pair. This leaves the source list
    // with moved-from tickets, which is why it is cleared and refilled below.
    for (SupportTicket& t : tickets) keyed.append({orderKey(t).toMSecsSinceEpoch(), std::move(t)});
    // Greater keys come first, and equal keys keep their order, so tickets with the same time do
    // not swap places from one sort to the next.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    tickets.clear();
    for (auto& entry : keyed) tickets.append(std::move(entry.second));
}

void FeedbackListController::loadingEdge(int delta) {
    // Signals go out only when the count enters or leaves zero: a second load beside a running one
    // takes it from 1 to 2 silently, and the state ends with the last of them.
    const bool was = isLoading();
    m_loadsRunning += delta;
    if (was != isLoading()) {
        Q_EMIT loadingChanged();
        Q_EMIT changed();
    }
}

QCoro::Task<void> FeedbackListController::fetchTickets() {
    QPointer<FeedbackListController> self(this);
    const quint64 load = ++m_loadsStarted;
    loadingEdge(+1);
    std::optional<SupportPagination<SupportTicket>> page;
    try {
        QPointer<SupportRepository> source = repo();
        page = co_await source->fetchTickets();
    } catch (const std::exception& e) {
        qDebug("feedback list: %s", e.what());
    }
    if (!self) co_return;
    // Loads are numbered as they start. If load 2 answers before load 1, m_newestApplied is 2 and
    // the late load 1 changes nothing; if it failed, it shows no notice either.
    if (page && load > m_newestApplied) {
        m_newestApplied = load;
        m_tickets = std::move(page->data);
        sortNewestFirst(m_tickets);
        Q_EMIT ticketsChanged();
        Q_EMIT changed();
    } else if (!page && load > m_newestApplied) {
        UserNotices::error(kLoadFailed, u"Feedback"_s);
    }
    loadingEdge(-1);
}

QList<SupportTicket> FeedbackListController::filteredTickets() const {
    const QString query = m_searchQuery.toLower();
    QList<SupportTicket> out;
    for (const SupportTicket& t : m_tickets) {
        const auto has = [&query](const std::optional<QString>& field) {
            return field && field->toLower().contains(query);
        };
        // An empty query matches every ticket. Otherwise one field containing the query is enough,
        // ignoring case, and a missing field does not match.
        if (query.isEmpty() || has(t.subject) || has(t.ticketNumber) || has(t.typeOfIssue) ||
            has(t.lastMessage))
            out.append(t);
    }
    // The list is kept in order; a stable sort keeps it so.
    sortNewestFirst(out);
    return out;
}

void FeedbackListController::setSearchQuery(const QString& text) {
    if (m_searchQuery == text) return;
    m_searchQuery = text;
    Q_EMIT searchQueryChanged();
    Q_EMIT changed();
}

void FeedbackListController::clearSearch() {
    m_search->clear();
    // Set directly as well, so that the query is empty even before onInit has connected the field.
    // If the field's signal has already cleared it, this call changes nothing.
    setSearchQuery(QString());
}

void FeedbackListController::upsertTicket(const SupportTicket& ticket) {
    if (!ticket.id) return;
    const auto it = std::find_if(m_tickets.begin(), m_tickets.end(),
                                 [&ticket](const SupportTicket& t) { return t.id == ticket.id; });
    if (it != m_tickets.end())
        *it = ticket;
    else
        m_tickets.prepend(ticket);
    // A new ticket was put in front, so among equal times it stays first; otherwise the sort moves
    // it to its place.
    sortNewestFirst(m_tickets);
    Q_EMIT ticketsChanged();
    Q_EMIT changed();
}

int FeedbackListController::unreadFor(std::optional<qint64> ticketId) const {
    return ticketId ? m_unreadCounts.value(*ticketId, 0) : 0;
}

std::optional<QDateTime> FeedbackListController::lastReadTime(qint64 ticketId) const {
    const auto it = m_lastReadTimes.constFind(ticketId);
    if (it == m_lastReadTimes.constEnd()) return std::nullopt;
    return *it;
}

void FeedbackListController::markRead(std::optional<qint64> ticketId,
                                      std::optional<QDateTime> time) {
    if (!ticketId) return;
    // The count is cleared even without a valid time; the stored read time then stays as it was.
    m_unreadCounts.insert(*ticketId, 0);
    if (time && time->isValid()) m_lastReadTimes.insert(*ticketId, time->toUTC());
    Q_EMIT unreadChanged();
    Q_EMIT changed();
}

void FeedbackListController::applyUnreadFromTicket(bool isOpen, bool lastIsAdmin,
                                                   std::optional<QDateTime> latestAt,
                                                   const SupportTicket& ticket) {
    if (!ticket.id || !latestAt || !latestAt->isValid()) return;
    const qint64 id = *ticket.id;
    const QDateTime latest = latestAt->toUTC();
    if (isOpen) {
        markRead(id, latest);
        return;
    }
    // The count is a flag of 0 or 1, not a number of messages. Last read at 10:00, a support
    // answer of 10:05 gives 1 and one of 10:00 gives 0. A ticket never read here gives 1, and one
    // whose last message is the user's own gives 0.
    int unread = 0;
    if (lastIsAdmin) {
        const auto read = lastReadTime(id);
        unread = !read || latest > *read ? 1 : 0;
    }
    m_unreadCounts.insert(id, unread);
    Q_EMIT unreadChanged();
    Q_EMIT changed();
}

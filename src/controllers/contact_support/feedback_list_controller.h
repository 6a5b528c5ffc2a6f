#pragma once

#include "models/support/support_ticket.h"
#include "platform/controller.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class AuthTextController;
class SupportRepository;

// The signed-in user's support conversations for the chat page's list: loading, newest-first
// order, search, and which conversations have support answers not yet seen here. The unread
// state is this client's own and lasts as long as the controller.
//
// Observable: ticketsChanged, loadingChanged, searchQueryChanged and unreadChanged, each
// followed by changed().
class FeedbackListController : public Controller {
    Q_OBJECT
public:
    // `repository`: the source of the tickets (tests); none makes the controller its own.
    explicit FeedbackListController(SupportRepository* repository = nullptr,
                                    QObject* parent = nullptr);

    // The registered controller, or a new one registered for the current page.
    static FeedbackListController* findOrRegister();

    // Starts loading the list and follows the search field.
    void onInit() override;

    // Reloads the list from the first page of the server's listing. A failure keeps the list
    // and shows the "Feedback" snackbar. Of loads that overlap, an older one that ends after a
    // newer one is dropped.
    QCoro::Task<void> fetchTickets();

    bool isLoading() const { return m_loadsRunning > 0; }
    const QList<SupportTicket>& tickets() const { return m_tickets; }
    AuthTextController* searchController() const { return m_search; }
    QString searchQuery() const { return m_searchQuery; }
    // The tickets whose subject, number, issue type or preview contains the search, newest first.
    QList<SupportTicket> filteredTickets() const;
    void clearSearch();

    // Replaces the ticket with the same id, or puts it first; a ticket without id is ignored.
    void upsertTicket(const SupportTicket& ticket);

    // --- unread state ---
    int unreadFor(std::optional<qint64> ticketId) const;
    std::optional<QDateTime> lastReadTime(qint64 ticketId) const;
    void markRead(std::optional<qint64> ticketId, std::optional<QDateTime> time);
    // After a load of `ticket`: an open conversation is read up to `latestAt`; a closed one is
    // unread when its newest message is support's and newer than when it was last read.
    void applyUnreadFromTicket(bool isOpen, bool lastIsAdmin, std::optional<QDateTime> latestAt,
                               const SupportTicket& ticket);

    // The ordering key: the last activity, the epoch when there is none.
    static QDateTime orderKey(const SupportTicket& ticket);
    static void sortNewestFirst(QList<SupportTicket>& tickets);

    static inline const QString kLoadFailed = QStringLiteral("Failed to load feedback list");

Q_SIGNALS:
    void ticketsChanged();
    void loadingChanged();
    void searchQueryChanged();
    void unreadChanged();
    void changed();

private:
    void setSearchQuery(const QString& text);
    void loadingEdge(int delta);
    SupportRepository* repo();

    QPointer<SupportRepository> m_repo;
    AuthTextController* m_search;
    QList<SupportTicket> m_tickets;
    QString m_searchQuery;
    QHash<qint64, int> m_unreadCounts;
    QHash<qint64, QDateTime> m_lastReadTimes;  // UTC
    int m_loadsRunning = 0;
    quint64 m_loadsStarted = 0;
    quint64 m_newestApplied = 0;
};

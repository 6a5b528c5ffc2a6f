#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class FeedbackListController;
class LiveChatController;

// What one variant of the chat page holds: the shared list controller, its own chat controller
// (registered under its tag, in the page's scope), the conversation highlighted in the list, and
// the watcher that follows the chat controller's ticket.
//
// The watcher: when the chat's ticket changes to one not handled before (a conversation chosen,
// or a draft's first message that created a ticket), the search is cleared, the list reloaded,
// and the conversation selected again. It stops with this object, so a closed variant no longer
// watches.
class FeedbackVariantState : public QObject {
    Q_OBJECT
public:
    // `scope`: the navigation entry of the page, which owns the controllers registered here.
    FeedbackVariantState(const QString& tag, std::optional<qint64> ticketId, int scope,
                         QObject* parent);

    FeedbackListController* listC() const;
    LiveChatController* chatC() const;
    std::optional<qint64> ticketId() const { return m_ticketId; }
    QString tag() const { return m_tag; }

    // The user's choice of a conversation.
    void selectTicket(qint64 ticketId);
    void newChat();
    // Mobile: closes the conversation drawer after the user's choice.
    void setAfterChoice(std::function<void()> action) { m_afterChoice = std::move(action); }

Q_SIGNALS:
    void selectionChanged();

private:
    void chatTicketChanged();
    QCoro::Task<void> handleTicket(qint64 ticketId);
    void showTicket(qint64 ticketId);

    QString m_tag;
    QPointer<FeedbackListController> m_listC;
    QPointer<LiveChatController> m_chatC;
    std::optional<qint64> m_ticketId;
    std::optional<qint64> m_observedTicketId;
    std::optional<qint64> m_lastHandledTicketId;
    std::function<void()> m_afterChoice;
};

#pragma once

#include "models/support/support_pagination.h"
#include "models/support/support_ticket.h"

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>

struct ApiResponse;
class TicketAnswerReader;

// Support tickets on the server, one call per operation. Every call reads the session's token
// first and fails with "User not authenticated" before sending anything without one.
//
// A refused answer fails with the operation's sentence and the status code; an exchange without
// an answer fails with the network sentences (NetworkFailure); a body that is not JSON, or JSON
// of the wrong types, fails with the reader's own text. All failures are AppError. The three
// writes (a ticket, a reply, a file) that the server accepted with a body that cannot be read
// fail as UnreadWriteAnswer: the server may hold them.
class SupportRepository : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // GET "/api/support-tickets?page=1": the first page of the signed-in user's tickets.
    QCoro::Task<SupportPagination<SupportTicket>> fetchTickets();
    // GET "/api/support-tickets/<id>": the answer's "data" when it has one, else the answer.
    QCoro::Task<QJsonValue> fetchTicketDetails(qint64 ticketId);
    // The same call, read as the ticket (ticketOfDetails). The replies the previous answer of
    // this repository already held are taken from its reading (TicketAnswerReader).
    QCoro::Task<SupportTicket> fetchTicket(qint64 ticketId);
    // POST "/api/support-tickets" {"subject", "first_message", "type_of_issue"}.
    QCoro::Task<QJsonValue> createTicket(QString firstMessage, QString subject,
                                         QString typeOfIssue);
    // POST "/api/support-tickets/<id>/replies" {"message", "is_support": false}.
    QCoro::Task<QJsonValue> sendReply(QString message, qint64 ticketId);
    // The same path as a multipart form: "message" (never empty: one space stands for none),
    // "is_support" "0" and the file as "attachments[]", named by its own file name.
    QCoro::Task<QJsonValue> sendAttachment(QString filePath, QString message, qint64 ticketId);

    // The page of a listing answer (its "data" object); throws AppError on a type mismatch.
    static SupportPagination<SupportTicket> readTicketPage(const QJsonValue& answer);
    // The "data" of an object answer that has the key, else the answer itself.
    static QJsonValue unwrap(const QJsonValue& answer);
    // The ticket of a details answer's data: its "ticket" member when not null, else the data.
    // AppError when that is not an object.
    static SupportTicket ticketOfDetails(const QJsonValue& details);
    // A details answer of 200 read through the document: its ticket.
    static SupportTicket readTicketAnswer(const ApiResponse& response);

private:
    std::shared_ptr<TicketAnswerReader> m_ticketReader;
};

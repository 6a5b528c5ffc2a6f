#pragma once

#include "models/support/support_ticket.h"

#include <QByteArray>
#include <QList>

#include <utility>

struct ApiResponse;

// Reads the details answers of one ticket as its conversation's poll brings them every few
// seconds, each with every reply so far. A reply written byte for byte as the reply at the same
// place in the answer read before is taken from that reading instead of being read again, so a
// poll that brings one new reply reads that reply (and the ticket's own members) only.
//
// The usual answer, {"data": ticket} with the replies as a list of objects and no "ticket"
// member, is read so; any other answer is read through the document as
// SupportRepository::readTicketAnswer reads it, with the same outcome and the same failures.
class TicketAnswerReader {
public:
    // The ticket of a details answer.
    SupportTicket read(const ApiResponse& response);

    // Replies the last read had to read (tests: the others were taken from the answer before).
    int repliesRead() const { return m_repliesRead; }

private:
    std::optional<SupportTicket> readUsual(const QByteArray& body);

    // The last answer read in the usual shape, where each of its replies is written in it
    // (offset and length) and what each reads as.
    QByteArray m_body;
    QList<std::pair<qsizetype, qsizetype>> m_replyBytes;
    QList<SupportReply> m_replies;
    int m_repliesRead = 0;
};

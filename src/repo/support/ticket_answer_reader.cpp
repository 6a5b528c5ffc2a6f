#include "repo/support/ticket_answer_reader.h"

#include "platform/http_client.h"
#include "repo/json_scanner.h"
#include "repo/support/support_repository.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <string_view>

namespace {
// One object written on its own, parsed as the document reader parses it.
std::optional<QJsonObject> ticketReaderObjectOf(QByteArrayView bytes) {
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}
}  // namespace

SupportTicket TicketAnswerReader::read(const ApiResponse& response) {
    m_repliesRead = 0;
    if (std::optional<SupportTicket> ticket = readUsual(response.body)) return std::move(*ticket);
    const SupportTicket ticket = SupportRepository::readTicketAnswer(response);
    m_repliesRead = int(ticket.publicReplies.size());
    return ticket;
}

std::optional<SupportTicket> TicketAnswerReader::readUsual(const QByteArray& body) {
    JsonScanner in(body);
    QList<std::pair<qsizetype, qsizetype>> replyBytes;
    // Each reply's source: the index of the same reply in the last answer, or -1 for one not
    // known from it; those are read below, all in one document written of their bytes.
    QList<qsizetype> sources;
    QByteArray unknown = "[";
    unknown.reserve(body.size());
    qsizetype unread = 0;
    // The ticket's members other than its replies, written again as an object of their own.
    QByteArray others = "{";
    bool sawReplies = false;

    const auto reply = [&] {
        const qsizetype i = sources.size();
        std::string_view raw;
        const bool known =
            i < m_replies.size() &&
            in.knownValue(std::string_view(m_body.constData() + m_replyBytes.at(i).first,
                                           size_t(m_replyBytes.at(i).second)),
                          raw);
        if (known) {
            sources.append(i);
        } else {
            // Checked when the document is read.
            if (!in.objectBytes(raw)) return false;
            if (unread++ > 0) unknown += ',';
            unknown.append(raw.data(), qsizetype(raw.size()));
            sources.append(-1);
        }
        replyBytes.append({qsizetype(raw.data() - body.constData()), qsizetype(raw.size())});
        return true;
    };
    const auto ticketMember = [&](std::string_view name) {
        if (name == "public_replies") {
            if (sawReplies || in.peek() != '[') return false;
            sawReplies = true;
            return in.array(reply);
        }
        // A "ticket" member that is not null stands for the ticket: read through the document.
        if (name == "ticket" && in.peek() != 'n') return false;
        std::string_view raw;
        if (!in.rawValue(raw)) return false;
        if (others.size() > 1) others += ',';
        others += '"';
        others.append(name.data(), qsizetype(name.size()));
        others += "\":";
        others.append(raw.data(), qsizetype(raw.size()));
        return true;
    };

    try {
        bool sawData = false;
        const bool scanned = in.object([&](std::string_view name) {
            if (name != "data") return in.skipValue();
            if (sawData || in.peek() != '{') return false;
            sawData = true;
            return in.object(ticketMember);
        });
        in.skipSpace();
        if (!scanned || !sawData || !in.atEnd()) return std::nullopt;
        others += '}';
        const std::optional<QJsonObject> members = ticketReaderObjectOf(others);
        if (!members) return std::nullopt;
        SupportTicket ticket = SupportTicket::fromJson(*members);
        QJsonArray unknownRead;
        if (unread > 0) {
            unknown += ']';
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(unknown, &error);
            if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
            unknownRead = doc.array();
            if (unknownRead.size() != unread) return std::nullopt;
        }
        QList<SupportReply> replies;
        replies.reserve(sources.size());
        qsizetype next = 0;
        for (const qsizetype source : sources) {
            if (source >= 0)
                replies.append(m_replies.at(source));
            else
                replies.append(SupportReply::fromJson(unknownRead.at(next++).toObject()));
        }
        ticket.publicReplies = replies;
        m_body = body;
        m_replyBytes = std::move(replyBytes);
        m_replies = std::move(replies);
        m_repliesRead = int(unread);
        return ticket;
    } catch (const AppError&) {
        // A value of the wrong type: the document reader gives the answer's own failure.
        return std::nullopt;
    }
}

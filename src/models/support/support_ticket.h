#pragma once

#include "models/support/support_reply_model.h"
#include "models/support/support_user_model.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One support conversation: the ticket, its opening message and its public replies.
struct SupportTicket {
    std::optional<qint64> id;
    std::optional<QString> ticketNumber;
    std::optional<qint64> userId;  // the customer; replies by anyone else are support's
    std::optional<qint64> companyId;
    std::optional<QString> subject;
    std::optional<QString> typeOfIssue;
    std::optional<QString> priority;
    std::optional<QString> status;
    std::optional<QString> firstMessage;
    QJsonValue supportingDocument;  // as sent (undefined when absent)
    QStringList supportingDocs;     // the paths read from it
    std::optional<QString> contactPhone;
    std::optional<QDateTime> resolvedAt;
    std::optional<QDateTime> closedAt;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<SupportUser> user;
    QList<SupportReply> publicReplies;
    std::optional<QString> lastMessage;
    std::optional<QDateTime> lastMessageAt;
    qint64 unread = 0;
    std::optional<QDateTime> lastReadAt;

    // Throws AppError when a value has the wrong JSON type; a date text that does not read as a
    // date is no date.
    static SupportTicket fromJson(const QJsonObject& json);

    bool operator==(const SupportTicket& other) const = default;

    // The paths held by a "supporting_document" value (a text, a list, an object or a scalar).
    static QStringList supportingDocsFrom(const QJsonValue& value);

    // A copy with the preview replaced where a value is given.
    SupportTicket copyWith(std::optional<QString> lastMessage,
                           std::optional<QDateTime> lastMessageAt) const;

    // The conversation list's title: the subject, else the ticket number, else "Support Ticket".
    QString titleText() const;
    // The conversation list's preview line (at most 42 characters and "…").
    QString subtitleText() const;
    // When the conversation last moved: lastMessageAt, else updatedAt, else createdAt.
    std::optional<QDateTime> activityTime() const;

    static constexpr int kPreviewLength = 42;
};

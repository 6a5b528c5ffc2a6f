#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One public reply of a support ticket.
struct SupportReply {
    std::optional<qint64> userId;    // none: counted as support's
    std::optional<QString> message;  // "message", else "reply", else "body"
    std::optional<QDateTime> createdAt;
    bool isSupport = false;   // only a JSON true counts
    QStringList attachments;  // non-blank entries as sent

    // Throws AppError when a value has the wrong JSON type ("id" and "ticket_id", which are not
    // kept, must be whole numbers too).
    static SupportReply fromJson(const QJsonObject& json);

    bool operator==(const SupportReply& other) const = default;
};

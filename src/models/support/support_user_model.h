#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The customer a ticket belongs to, as the ticket's "user" object describes them. Nothing shows
// it yet; it is read with the same type checks as the rest of the ticket.
struct SupportUser {
    std::optional<qint64> id;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    std::optional<QString> businessName;
    std::optional<QString> role;
    std::optional<QString> profileImageUrl;

    // Throws AppError when a value has the wrong JSON type.
    static SupportUser fromJson(const QJsonObject& json);

    bool operator==(const SupportUser& other) const = default;
};

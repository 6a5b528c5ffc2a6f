#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// A user record read leniently from the several key names the server uses.
struct AppUser {
    QString id;
    QString fullName;
    QString email;
    QString phoneNumber;
    QString role;
    QString status;  // "Active", "Suspended" or "Inactive"
    std::optional<QDateTime> joindate;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> image;
    std::optional<QString> lastActive;

    static AppUser fromJson(const QJsonObject& json);

    // Replacements for copyWith; a field left unset keeps the current value.
    struct Changes {
        std::optional<QString> fullName, email, phoneNumber, role, status;
        std::optional<QDateTime> joindate, updatedAt;
        std::optional<QString> image, lastActive;
    };
    AppUser copyWith(const Changes& changes) const;

    // The picture to show: "assets/default.png" without one, an "http" address as it is,
    // otherwise the server's uploads address followed by the path.
    QString safeImage() const;
    // joindate as "MM/dd/yyyy"; empty without one.
    QString dateAddedLabel() const;

    bool operator==(const AppUser&) const = default;
};

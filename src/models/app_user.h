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
    // otherwise the server's uploads address `uploadsBase` (ApiConfig::uploadsBase) followed by
    // the path.
    QString safeImage(const QString& uploadsBase) const;
    // The address of a picture path the server gave: empty for a blank one, an "http" address
    // as it is, otherwise the server's uploads address `uploadsBase` followed by the path. Server
    // paths are never read as local files.
    static QString serverImageUrl(const QString& pathOrUrl, const QString& uploadsBase);

    // The role a user object names ("role_name", else the "name" of a "role" object, else a plain
    // "role"); none when it names none. fromJson falls back to "Staff" in that case.
    static std::optional<QString> roleIn(const QJsonObject& json);
    // The first and last names joined by a space and trimmed ("first_name" or "firstName",
    // "last_name" or "lastName"); empty when both are blank.
    static QString firstLastName(const QJsonObject& json);
    // joindate as "MM/dd/yyyy"; empty without one.
    QString dateAddedLabel() const;

    // How every sentence about a user names them ("Suspended Ada Obi", "… may have been
    // deleted"): the full name, else the e-mail address (a user the server gives no name), else
    // "User" and the id; trimmed.
    static QString sentenceName(const QString& fullName, const QString& email,
                                const QString& id = {});
    QString sentenceName() const { return sentenceName(fullName, email, id); }

    bool operator==(const AppUser&) const = default;
};

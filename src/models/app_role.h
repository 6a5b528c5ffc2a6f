#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// A role of the business as the roles list reads it. Immutable: a change makes a new record.
struct AppRole {
    QString id;           // the server's "id" or "_id"; made up from the name when it sends neither
    QString name;         // empty when the server sends none
    QString description;  // "Custom role" when the server sends none
    int usersCount = 0;   // the server's count until the users list recounts it
    QStringList permissions;  // "Section:Action" texts (see normalizePermission)
    QString dateCreated;      // the server's text; today as MM/DD/YYYY when it sends none

    // Lenient: never throws. `nowMs` (milliseconds since the epoch) goes into the made-up id of
    // a role without one.
    static AppRole fromJson(const QJsonObject& json, qint64 nowMs);
    static AppRole fromJson(const QJsonObject& json);

    AppRole withUsersCount(int count) const;

    // "view products" -> "Products:Read", "Manage USERS" -> "Users:All", "export sales report"
    // -> "Sales Report:Export"; one word keeps its case with the first letter raised ("POS",
    // "Dashboard"). Blank gives blank.
    static QString normalizePermission(const QString& permission);
    // The permissions of a "permissions" value: a list of texts, or of objects carrying "name",
    // each normalised. None when the value is not a list (an empty list gives an empty list).
    static std::optional<QStringList> extractPermissions(const QJsonValue& value);
    // Each word's first letter raised, the rest kept; words joined by single blanks.
    static QString title(const QString& text);

    bool operator==(const AppRole&) const = default;
};

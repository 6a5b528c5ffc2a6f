#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The business profile kept on the signed-in user's record: name, category, contacts, location,
// the date the business joined (already written for display) and its photo.
struct BusinessProfile {
    QString businessName;
    QString businessCategory;
    QString businessEmail;
    QString phoneNumber;
    QString location;
    QString dateJoined;
    std::optional<QString> profileImageUrl;  // as the server sent it, untrimmed

    // What a page shows before the first read: "Business", "Retail", nothing else.
    static BusinessProfile initial();

    // Each field from the first of its keys whose value is present and not null, in its text
    // form; an empty text counts. Never fails.
    static BusinessProfile fromJson(const QJsonObject& json);

    // A date or date-time as "dd/MM/yyyy": a time with "Z" or an offset by its UTC date, one
    // without by its local date. Text that is not a date comes back trimmed; blank gives "".
    static QString _formatIsoDate(const QString& text);

    bool operator==(const BusinessProfile&) const = default;
};

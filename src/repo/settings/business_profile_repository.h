#pragma once

#include "models/business_profile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <QCoroTask>

// Reads the business profile: GET "/api/userdetails" with the session's token. Only 200 is
// success; failures carry the sentence to show.
class BusinessProfileRepository {
public:
    // Fails with "User not authenticated" (nothing sent), the refused answer's message,
    // "Unexpected response format" when a 200 answer holds no user record, or the transport's
    // failure.
    QCoro::Task<BusinessProfile> fetchBusinessProfile() const;

    // The message of a refused answer's body: a duplicate-entry database error in plain words,
    // else its "message" (whatever its text), else the first entry of "errors" that is not null,
    // else "Something went wrong".
    static QString _parseError(const QByteArray& body);
    // The user record of an answer: "data"."user", "data", "user" or the body itself, the first
    // that is an object; an empty object when the answer is not one.
    static QJsonObject _extractUserMap(const QJsonValue& decoded);
    // The body as JSON, or as its text when it is not JSON.
    static QJsonValue _safeJson(const QByteArray& body);

    // Shared with the profile update.
    static inline const QString kSomethingWrong = QStringLiteral("Something went wrong");
    static inline const QString kDuplicate =
        QStringLiteral("Duplicate value detected. Please use a different value.");
    static bool isDuplicateEntry(const QString& text);
    // The entries of the body's "errors" object in the order the body writes them.
    static QList<QPair<QString, QJsonValue>> errorEntries(const QByteArray& body);
    // A field's messages as one text: the first of a non-empty list, else the value's text form.
    static QString errorText(const QJsonValue& value);
};

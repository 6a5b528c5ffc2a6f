#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// The sign-up of a person and their business, sent in one request.
struct SignupInfo {
    QString fullName;
    QString email;
    QString phoneNumber;
    QString password;
    QString passwordConfirmation;
    QString businessName;
    QString businessEmail;
    QString businessPhoneNumber;
    QString businessCategory;

    // The nine keys in the order the server documents them.
    QList<QPair<QString, QJsonValue>> orderedFields() const;
    QJsonObject toJson() const;
    // Absent or null keys give empty texts; a value that is not text throws AppError.
    static SignupInfo fromJson(const QJsonObject& json);

    bool operator==(const SignupInfo&) const = default;
};

#pragma once

#include "models/app_user.h"
#include "platform/http_client.h"

#include <QJsonDocument>
#include <QString>

#include <QCoroTask>
#include <QObject>

// Creates a user of the business: POST "/api/createUser".
class AddUserRepository : public QObject {
    Q_OBJECT
public:
    explicit AddUserRepository(QObject* parent = nullptr) : QObject(parent) {}

    // Sends {"fullName", "email", "phoneNumber", "role", "password", "password_confirmation"}
    // in that order, each text as given. The new user on 200 or 201; on 422 AppError with the
    // validation message; else AppError with the server's message.
    QCoro::Task<AppUser> createUser(QString fullName, QString email, QString phoneNumber,
                                    QString role, QString password,
                                    QString passwordConfirmation) const;

    // The user of a success answer: the body's "user", else the body itself when it carries
    // "id" or "fullName", else "data"."user"; AppError("Unexpected response format from
    // server: ...") otherwise. A user without a role takes `sentRole`; its status is "Active"
    // only when "isActive" reads 1 or true.
    static AppUser readCreated(const QJsonDocument& body, const QString& sentRole);

    // A 422 answer's sentence: its "message" ("Validation error" without one), then ": " and
    // the first field message when there is one.
    static QString validationMessage(const ApiResponse& response);
};

#pragma once

#include <QJsonObject>
#include <QString>

// What a successful sign-in gives: the bearer token and the signed-in user.
struct LoginResponse {
    QString token;
    QJsonObject user;

    // Reads the decoded body of a 200 answer. Throws ApiException when the answer says
    // "status": "error" or carries no token (a sign-in without a token is no sign-in), and
    // AppError when "data" or "user" is present but not an object.
    static LoginResponse fromJson(const QJsonObject& json);
};

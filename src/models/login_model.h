#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// The sign-in request.
struct LoginModel {
    QString email;
    QString password;
    bool rememberMe = false;

    // "email", "password", "rememberMe", in that order.
    QList<QPair<QString, QJsonValue>> orderedFields() const;
    QJsonObject toJson() const;
};

/*
 * Builds the sign-in request from one field list, so the ordered form and the JSON object carry
 * the same keys and values.
 */
#include "models/login_model.h"

QList<QPair<QString, QJsonValue>> LoginModel::orderedFields() const {
    return {{QStringLiteral("email"), email},
            {QStringLiteral("password"), password},
            {QStringLiteral("rememberMe"), rememberMe}};
}

QJsonObject LoginModel::toJson() const {
    QJsonObject json;
    for (const auto& [key, value] : orderedFields()) json.insert(key, value);
    return json;
}

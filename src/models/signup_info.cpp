/*
 * Carries the sign-up fields to and from JSON: orderedFields holds the key names for writing,
 * toJson fills an object from that list, and fromJson reads the same nine keys back through
 * textOf.
 */
#include "models/signup_info.h"

#include "utils/app_error.h"

namespace {
QString textOf(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull()) return {};
    // The message names the key but leaves out the value, which matters because the password
    // fields are read here too.
    if (!value.isString()) throw AppError(QStringLiteral("Unexpected sign-up answer: \"%1\" is not text").arg(key));
    return value.toString();
}
}  // namespace

// A new field must be added here and in fromJson, or it is lost on one of the two ways. The two
// words of "password_confirmation" are joined by an underscore, unlike the other keys.
QList<QPair<QString, QJsonValue>> SignupInfo::orderedFields() const {
    return {{QStringLiteral("fullName"), fullName},
            {QStringLiteral("email"), email},
            {QStringLiteral("phoneNumber"), phoneNumber},
            {QStringLiteral("password"), password},
            {QStringLiteral("password_confirmation"), passwordConfirmation},
            {QStringLiteral("businessName"), businessName},
            {QStringLiteral("businessEmail"), businessEmail},
            {QStringLiteral("businessPhoneNumber"), businessPhoneNumber},
            {QStringLiteral("businessCategory"), businessCategory}};
}

// QJsonObject keeps its keys sorted, so the list's order doesn't survive here; code that needs it
// must use orderedFields. Unset fields are written as empty texts, not left out.
QJsonObject SignupInfo::toJson() const {
    QJsonObject json;
    for (const auto& [key, value] : orderedFields()) json.insert(key, value);
    return json;
}

SignupInfo SignupInfo::fromJson(const QJsonObject& json) {
    SignupInfo info;
    info.fullName = textOf(json, QStringLiteral("fullName"));
    info.email = textOf(json, QStringLiteral("email"));
    info.phoneNumber = textOf(json, QStringLiteral("phoneNumber"));
    info.password = textOf(json, QStringLiteral("password"));
    info.passwordConfirmation = textOf(json, QStringLiteral("password_confirmation"));
    info.businessName = textOf(json, QStringLiteral("businessName"));
    info.businessEmail = textOf(json, QStringLiteral("businessEmail"));
    info.businessPhoneNumber = textOf(json, QStringLiteral("businessPhoneNumber"));
    info.businessCategory = textOf(json, QStringLiteral("businessCategory"));
    return info;
}

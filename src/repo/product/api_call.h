#pragma once

#include "platform/http_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

// What the catalogue repositories share around HttpClient.
namespace ApiCall {

// The bearer token of the session: the registered AuthService's, or one read over the same
// store when none is registered. None when missing or blank.
std::optional<QString> sessionToken();
// The token, or AppError(missingMessage) before anything is sent.
QString requireToken(const QString& missingMessage = QStringLiteral("User not authenticated"));

// Throws NetworkFailure when no HTTP answer came back.
void requireAnswer(const ApiResponse& response);
// The body as JSON; MalformedResponse when it is not JSON (an empty body included).
QJsonDocument decode(const ApiResponse& response);

// The "message" of an object body as text, when present, not null and not blank.
std::optional<QString> message(const QJsonDocument& body);
// The text form of `key` of an object body equals `expected` exactly.
bool memberReads(const QJsonDocument& body, QLatin1StringView key, QLatin1StringView expected);

}  // namespace ApiCall

#pragma once

#include "platform/http_client.h"

#include <QJsonDocument>
#include <QString>

// How the user endpoints answer, read the same way by each users repository.
namespace UsersAnswer {

inline const QString kUnauthorized = QStringLiteral("Unauthorized. Please log in again.");

// NetworkFailure with the transport's own text when no HTTP answer came back.
void requireAnswer(const ApiResponse& response);

// The message of a refused answer: its "message", else "Something went wrong".
QString parseError(const ApiResponse& response);

// The request path of one user: `base` + "/" + the id as one path segment.
QString pathFor(const QString& base, const QString& userId);

// A decoded body written out as compact JSON text, for the "unexpected format" messages.
QString written(const QJsonDocument& body);

}  // namespace UsersAnswer

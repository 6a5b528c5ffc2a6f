#pragma once

#include "dev_server.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

// What the routes of every feature share: the signed-in guard, the service's answer for invalid
// data, its time stamps and amounts, numbers sent as JSON numbers, and file names made safe.
namespace DevRoutes {

using SignedInHandler = std::function<DevResponse(const DevRequest&, DemoState&, DemoUser&)>;

// Runs `handler` for the user the request's bearer token names; 401 without one.
DevServer::Handler signedIn(SignedInHandler handler);

// 422 {"message": "The given data was invalid.", "errors": errors}.
DevResponse invalidData(const QJsonObject& errors);

// A time as the service writes it: UTC with microseconds ("2026-08-01T10:00:00.000000Z").
QString stamp(const QDateTime& at);
QString nowStamp();
// An amount as the service writes it: a text with two decimals ("250.50").
QString money(double amount);

bool looksLikeEmail(const QString& text);

// A JSON number without a fraction; none for anything else.
std::optional<qint64> wholeNumber(const QJsonValue& value);

// The last part of an uploaded file's name with only letters, digits, '.', '_' and '-', no leading
// dots, at most 80 characters; `fallback` when nothing is left.
QString safeFileName(const QString& name, const QString& fallback);

}  // namespace DevRoutes

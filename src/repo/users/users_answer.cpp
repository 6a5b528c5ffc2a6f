/*
 * Shared steps of the users repositories: build a user's path, insist on an HTTP answer, and word
 * a refusal or an unexpected body.
 */
#include "repo/users/users_answer.h"

#include "repo/api_call.h"
#include "repo/network_failure.h"

namespace UsersAnswer {

void requireAnswer(const ApiResponse& response) {
    if (!response.hasHttpAnswer()) throw NetworkFailure::withDetail(response);
}

QString parseError(const ApiResponse& response) {
    return ApiCall::message(response).value_or(QStringLiteral("Something went wrong"));
}

QString pathFor(const QString& base, const QString& userId) {
    return base + QLatin1Char('/') + ApiRequest::segment(userId);
}

QString written(const QJsonDocument& body) {
    // A null document yields no JSON text, so the word keeps the error message from ending blank.
    if (body.isNull()) return QStringLiteral("null");
    return QString::fromUtf8(body.toJson(QJsonDocument::Compact));
}

}  // namespace UsersAnswer

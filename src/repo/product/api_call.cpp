/*
 * Supplies the steps around an HTTP call: the session token before it, then whether an answer
 * came, whether its body is JSON and what it says. requireAnswer belongs before decode, or a lost
 * connection could be reported as an empty body.
 */
#include "repo/product/api_call.h"

#include "models/model_json.h"
#include "platform/registry.h"
#include "repo/product/malformed_response.h"
#include "repo/product/network_failure.h"
#include "services/auth_service.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

namespace ApiCall {

std::optional<QString> sessionToken() {
    if (const AuthService* registered = Registry::instance().find<AuthService>()) return registered->token();
    const AuthService overSharedStore;
    return overSharedStore.token();
}

QString requireToken(const QString& missingMessage) {
    const auto token = sessionToken();
    if (!token) throw AppError(missingMessage);
    return *token;
}

void requireAnswer(const ApiResponse& response) {
    // The error string shows only for kinds without a sentence of their own, after "Network error:
    // ".
    if (!response.hasHttpAnswer()) throw NetworkFailure(HttpClient::classify(response), response.errorString);
}

QJsonDocument decode(const ApiResponse& response) {
    // Tested before parsing, so that the reason reads "empty body" and not as a parser error.
    if (response.body.trimmed().isEmpty()) throw MalformedResponse(QStringLiteral("empty body"));
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError) throw MalformedResponse(error.errorString());
    return doc;
}

std::optional<QString> message(const QJsonDocument& body) {
    if (!body.isObject()) return std::nullopt;
    const QJsonValue v = body.object().value(QLatin1StringView("message"));
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    const QString text = JsonRead::textForm(v);
    // Trimming serves the test only; the text is returned with its own spaces.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
}

bool memberReads(const QJsonDocument& body, QLatin1StringView key, QLatin1StringView expected) {
    return body.isObject() && JsonRead::textForm(body.object().value(key)) == expected;
}

}  // namespace ApiCall

/*
 * Sends one metrics request and passes the "data" object of a successful answer to the caller's
 * reader. Token, sending, checking and reading all happen inside one try, so an AppError from any
 * of these steps leaves with the same prefix.
 */
#include "repo/metrics/metrics_call.h"

#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/malformed_response.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QJsonObject dataOf(const ApiResponse& response, const QString& fallback) {
    ApiCall::requireAnswer(response);
    // Decoded before the status is looked at, so the server's "message" is available for an error
    // status; a 500 with an HTML page therefore fails as undecodable, not with `fallback`.
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    if (response.status != 200 || !ApiCall::statusIsSuccess(body))
        throw AppError(ApiCall::message(body).value_or(fallback));
    const QJsonValue data = body.object().value("data"_L1);
    if (!data.isObject())
        throw UnreadableAnswer(u"Unexpected response format: \"data\" is not an object"_s);
    return data.toObject();
}
}  // namespace

// The parameters are taken by value so that they live in the coroutine's frame while the request
// is awaited.
QCoro::Task<void> MetricsCall::fetch(Wording wording, QString period,
                                     std::function<void(const QJsonObject&)> read) {
    try {
        const QString token = ApiCall::requireToken(u"No authentication token found"_s);
        // These two reads send "Content-Type" and no "Accept".
        ApiRequest call =
            ApiRequest::get(wording.path).sending(ApiHeaders::contentTypeOnly()).token(token);
        call.query.addQueryItem(u"period"_s, period);
        call.query.addQueryItem(u"limit"_s, u"30"_s);
        const ApiResponse response = co_await HttpClient::send(std::move(call));
        const QJsonObject data = dataOf(response, wording.fallback);
        // The reader finishes before this coroutine does, which lets fetchAs pass a lambda that
        // refers to its own local result.
        FailureText::readAnswer([&] { read(data); });
    } catch (const AppError& e) {
        throw AppError(wording.prefix + FailureText::whole(e));
    }
}

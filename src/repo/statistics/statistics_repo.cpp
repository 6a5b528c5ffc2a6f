/*
 * Loads the dashboard's figures with one GET and turns the answer into Statistics. fetchStatistics
 * sends the request and read judges the answer by throwing, so the common prefix is added in a
 * single place.
 */
#include "repo/statistics/statistics_repo.h"

#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/malformed_response.h"

using namespace Qt::Literals::StringLiterals;

namespace {
Statistics read(const ApiResponse& response) {
    ApiCall::requireAnswer(response);
    if (response.status != 200)
        throw AppError(u"Failed to load statistics: "_s + QString::number(response.status));
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    const QJsonValue data = body.object().value("data"_L1);
    // A null "data" counts as a missing one: {"data":null,"x":1} is read as a whole, while
    // "data":[] fails below.
    if (data.isNull() || data.isUndefined()) return Statistics::fromJson(body.object());
    if (!data.isObject())
        throw UnreadableAnswer(u"Unexpected response format: \"data\" is not an object"_s);
    return Statistics::fromJson(data.toObject());
}
}  // namespace

QCoro::Task<Statistics> StatisticsRepo::fetchStatistics() const {
    ApiRequest call = ApiRequest::get(u"/api/statistics"_s).sending(ApiHeaders::json());
    if (const auto token = ApiCall::sessionToken()) call.token(*token);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    try {
        co_return read(response);
    } catch (const AppError& e) {
        // Only the text survives the rewrapping, so callers cannot tell a network failure by its
        // type. Status 500 reads "Error fetching statistics: Failed to load statistics: 500".
        throw AppError(u"Error fetching statistics: "_s + e.message());
    }
}

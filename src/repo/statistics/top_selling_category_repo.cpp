/*
 * Loads the categories ranked by income with one GET. The checks run from the outside in (an
 * answer at all, its status, JSON, an object, its values), and each throws its own kind of failure
 * to the caller without a common prefix.
 */
#include "repo/statistics/top_selling_category_repo.h"

#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/malformed_response.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<TopSellingCategoryResponse> TopSellingCategoryRepo::fetchTopSellingCategories() const {
    ApiRequest call =
        ApiRequest::get(u"/api/statistics/top-categories-by-income"_s).sending(ApiHeaders::json());
    if (const auto token = ApiCall::sessionToken()) call.token(*token);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    ApiCall::requireAnswer(response);
    if (response.status != 200)
        throw AppError(u"Failed to load top selling categories: "_s +
                       QString::number(response.status));
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    // The whole body goes to fromJson, not its "data"; readAnswer turns a value of the wrong type
    // into UnreadableAnswer.
    co_return FailureText::readAnswer(
        [&] { return TopSellingCategoryResponse::fromJson(body.object()); });
}

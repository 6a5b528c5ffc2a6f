/*
 * Takes the token before the first await, so a missing session ends the call with no request sent;
 * the answer is then checked, decoded and read into the list by CategoryAnswer.
 */
#include "repo/product_category/product_category_repository.h"

#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "utils/app_error.h"

QCoro::Task<QList<ProductCategory>> ProductCategoryRepository::fetchCategories() const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::get(QStringLiteral("/api/category"))
                                      .sending(ApiHeaders::acceptOnly())
                                      .token(token));
    // A request that got no answer fails here, before the status and body are looked at.
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response));
    co_return CategoryAnswer::extractList(ApiCall::decode(response));
}

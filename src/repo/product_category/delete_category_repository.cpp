#include "repo/product_category/delete_category_repository.h"

#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "utils/app_error.h"

QCoro::Task<void> DeleteCategoryRepository::deleteCategory(QString categoryId) const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::del(CategoryAnswer::pathFor(QStringLiteral("/api/deleteCategory"), categoryId))
            .sending(ApiHeaders::acceptOnly())
            .token(token));
    ApiCall::requireAnswer(response);
    // 204 No Content is how some servers confirm a deletion.
    if (response.status == 204) co_return;
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response, /*readFieldErrors=*/false));
    // Deleted, unless the answer says otherwise: what else its object holds does not matter. A
    // body that is no JSON object (an HTML page, JSON cut short) is no answer: the category may
    // or may not have been deleted.
    const auto body = response.json();
    if (ApiCall::saysFailed(body)) throw AppError(QStringLiteral("Could not delete category"));
    ApiCall::readWriteAnswer([&body] {
        if (!body || !body->isObject()) throw AppError(QStringLiteral("Could not delete category"));
    });
}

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
    // Deleted, unless the answer says otherwise: what else its body holds does not matter.
    if (ApiCall::saysFailed(response.json()))
        throw AppError(QStringLiteral("Could not delete category"));
}

/*
 * Sends the wanted state of one category and reads the updated category back from the answer.
 */
#include "repo/product_category/toggle_category_status_repository.h"

#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "utils/app_error.h"

QCoro::Task<std::optional<ProductCategory>> ToggleCategoryStatusRepository::setStatus(
    QString categoryId, CategoryStatus status) const {
    const QString token = ApiCall::requireToken();
    // The enum goes out as a JSON boolean: CategoryStatus::active gives {"status": true}, any
    // other value gives false.
    const QJsonObject statusBody{{QStringLiteral("status"), status == CategoryStatus::active}};
    ApiRequest request =
        ApiRequest::put(CategoryAnswer::pathFor(QStringLiteral("/api/toggleCategoryStatus"), categoryId));
    request.json(statusBody).sending(ApiHeaders::json()).token(token);
    // The request is moved into the call, so it must be complete here and not be used afterwards.
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response));
    co_return CategoryAnswer::savedCategory(response);
}

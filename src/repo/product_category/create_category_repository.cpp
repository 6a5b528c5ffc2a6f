#include "repo/product_category/create_category_repository.h"

#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "utils/app_error.h"

QCoro::Task<std::optional<ProductCategory>> CreateCategoryRepository::createCategory(
    QString name, QString description, std::optional<CategoryIcon> icon) const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::post(QStringLiteral("/api/createCategory"))
                                      .json(CategoryAnswer::nameBody(name, description, icon))
                                      .sending(ApiHeaders::json())
                                      .token(token));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response));
    co_return CategoryAnswer::savedCategory(response);
}

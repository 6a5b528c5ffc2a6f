#include "repo/product_category/create_category_repository.h"

#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "utils/app_error.h"

QCoro::Task<ProductCategory> CreateCategoryRepository::createCategory(QString name, QString description,
                                                                      std::optional<CategoryIcon> icon) const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::post(QStringLiteral("/api/createCategory"))
                                      .json(CategoryAnswer::nameBody(name, description, icon))
                                      .sending(ApiHeaders::json())
                                      .token(token));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response));
    const QJsonDocument body = ApiCall::decode(response);
    const QJsonValue category = body.object().value(QLatin1StringView("category"));
    if (!body.isObject() || !category.isObject()) CategoryAnswer::unexpectedFormat();
    co_return ProductCategory::fromJson(category.toObject());
}

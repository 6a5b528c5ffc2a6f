/*
 * Fetches one category together with its products. The status is checked first, then the body's
 * shape and its "success" member, and only then are the category and its products read from the
 * same JSON object. A missing category throws RecordGone, so callers can handle it separately.
 */
#include "repo/product_category/product_category_detail_repository.h"

#include "platform/api_config.h"
#include "repo/api_call.h"
#include "repo/product_category/category_answer.h"
#include "repo/record_gone.h"
#include "utils/app_error.h"

#include <QJsonArray>

QCoro::Task<CategoryDetailResult> ProductCategoryDetailRepository::fetchCategoryDetail(QString categoryId) const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::get(CategoryAnswer::pathFor(QStringLiteral("/api/category"), categoryId))
            .sending(ApiHeaders::acceptOnly())
            .token(token));
    ApiCall::requireAnswer(response);
    // Deleted meanwhile: told apart from other failures, with the same message.
    if (response.status == 404) throw RecordGone(CategoryAnswer::parseError(response));
    if (!response.isOk()) throw AppError(CategoryAnswer::parseError(response));
    const QJsonDocument body = ApiCall::decode(response);
    const auto category = CategoryAnswer::categoryObject(body);
    // Both conditions must hold: a body with a readable category object still fails unless its
    // "success" reads "success".
    if (!category || !CategoryAnswer::succeeded(body)) CategoryAnswer::unexpectedFormat();

    CategoryDetailResult result;
    result.category = ProductCategory::fromJson(*category);
    const QJsonValue products = category->value(QLatin1StringView("products"));
    // Without a "products" list the category is still returned, with no products.
    if (products.isArray()) {
        // An entry that is not an object reads as an empty product.
        const QString base = ApiConfig::baseUrl();
        // Each entry adds one product, so the result has as many products as the list has entries,
        // in the same order.
        for (const QJsonValue& p : products.toArray())
            result.products.append(
                Product::fromJson(p.isObject() ? p.toObject() : QJsonObject(), base));
    }
    co_return result;
}

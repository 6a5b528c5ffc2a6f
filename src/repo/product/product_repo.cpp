#include "repo/product/product_repo.h"

#include "repo/api_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QList<Product>> ProductRepo::fetchProducts() const { return getAllProducts(); }

QCoro::Task<QList<Product>> ProductRepo::getAllProducts() {
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(ApiRequest::get(u"/api/products"_s).asJsonCall().token(token));
    ApiCall::requireAnswer(response);
    const QJsonDocument body = ApiCall::decode(response);
    const QJsonValue data = body.object().value("data"_L1);
    if (response.isOk() && ApiCall::memberReads(body, "status"_L1, "success"_L1) && !data.isNull() &&
        !data.isUndefined()) {
        if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
        co_return Product::listFromJson(data.toArray());
    }
    throw AppError(ApiCall::message(body).value_or(u"Failed to fetch products"_s));
}

/*
 * Loads the category list in one request and reads it as CategoryModel objects. The answer passes
 * three gates in order: its status, its decoding as JSON, and the search for a list by findList.
 * Failing any of them throws, so the caller gets the complete list or an exception.
 */
#include "repo/product_category/category_repository.h"

#include "models/model_json.h"
#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
// The first shape that holds the list: "category", "data", "data"."category", "data"."data",
// or the body itself.
std::optional<QJsonArray> findList(const QJsonDocument& body) {
    if (body.isArray()) return body.array();
    if (!body.isObject()) return std::nullopt;
    const QJsonObject o = body.object();
    // Lists directly in the body win over nested ones: {"data":{"category":[…]}} is reached only
    // when neither "category" nor "data" is itself a list.
    if (o.value("category"_L1).isArray()) return o.value("category"_L1).toArray();
    if (o.value("data"_L1).isArray()) return o.value("data"_L1).toArray();
    if (o.value("data"_L1).isObject()) {
        const QJsonObject data = o.value("data"_L1).toObject();
        if (data.value("category"_L1).isArray()) return data.value("category"_L1).toArray();
        if (data.value("data"_L1).isArray()) return data.value("data"_L1).toArray();
    }
    return std::nullopt;
}
}  // namespace

QCoro::Task<QList<CategoryModel>> CategoryRepository::loadCategories() const {
    const QString token = ApiCall::requireToken(u"User not authenticated (no token)"_s);
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::get(u"/api/category"_s).sending(ApiHeaders::json()).token(token));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) {
        // Read leniently, unlike the accepted answer below: a refusal whose body is not JSON still
        // ends in the general message.
        const auto body = response.json();
        throw AppError(body ? ApiCall::message(*body).value_or(u"Something went wrong"_s) : u"Something went wrong"_s);
    }
    const QJsonDocument body = ApiCall::decode(response);
    const auto list = findList(body);
    // Only a missing list fails; an empty one goes on and returns no categories.
    if (!list) {
        // The message carries the received body as text, so the unexpected shape can be seen from
        // the error.
        const QString shown = body.isObject() ? JsonRead::textForm(body.object()) : JsonRead::textForm(body.array());
        throw AppError(u"Unexpected category response format: "_s + shown);
    }
    QList<CategoryModel> categories;
    categories.reserve(list->size());
    for (const QJsonValue& element : *list) {
        if (!element.isObject()) throw AppError(u"Unexpected category response format: "_s + JsonRead::textForm(element));
        categories.append(CategoryModel::fromJson(element.toObject()));
    }
    co_return categories;
}

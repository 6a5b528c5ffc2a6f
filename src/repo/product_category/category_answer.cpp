/*
 * Turns answers about categories into values or exceptions, and builds the path of one category
 * and the body that create and update send. A write runs through saveNamed: it gets the token,
 * sends the body, throws when refused and passes an accepted answer to savedCategory, which looks
 * for the object with categoryObject. The functions share no changing state, so calls don't affect
 * each other.
 */
#include "repo/product_category/category_answer.h"

#include "models/model_json.h"
#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace CategoryAnswer {

QString parseError(const ApiResponse& response, bool readFieldErrors) {
    static const QString fallback = u"Something went wrong"_s;
    if (auto text = ApiCall::message(response)) return *text;
    // Deletion passes false here, so its refusals show the answer's "message" or the fallback,
    // never an entry of "errors".
    if (!readFieldErrors) return fallback;
    return ApiCall::firstFieldError(response).value_or(fallback);
}

void unexpectedFormat() { throw AppError(u"Unexpected response format"_s); }

QList<ProductCategory> extractList(const QJsonDocument& body) {
    QJsonArray list;
    if (body.isObject() && body.object().value("category"_L1).isArray()) {
        list = body.object().value("category"_L1).toArray();
    } else if (body.isObject() && body.object().value("data"_L1).isArray()) {
        list = body.object().value("data"_L1).toArray();
    } else if (body.isArray()) {
        list = body.array();
    } else {
        // Never returns, so past this point a list was found. An empty one counts as found and
        // gives an empty result, not an error.
        unexpectedFormat();
    }
    QList<ProductCategory> categories;
    categories.reserve(list.size());
    for (const QJsonValue& element : list) {
        // One element of another type fails the whole list; it is not skipped, so a caller never
        // gets a shortened list.
        if (!element.isObject()) unexpectedFormat();
        categories.append(ProductCategory::fromJson(element.toObject()));
    }
    return categories;
}

std::optional<QJsonObject> categoryObject(const QJsonDocument& body) {
    if (!body.isObject()) return std::nullopt;
    const QJsonObject o = body.object();
    // A "category" that is present but not an object, such as null or a text, doesn't end the
    // search: "data" is still tried.
    if (o.value("category"_L1).isObject()) return o.value("category"_L1).toObject();
    if (o.value("data"_L1).isObject()) return o.value("data"_L1).toObject();
    return std::nullopt;
}

std::optional<ProductCategory> savedCategory(const ApiResponse& response) {
    const auto body = response.json();
    // Has to come before readWriteAnswer: a refusal told by the server is a known outcome and
    // keeps its own message, while a failure inside the reading below means the outcome is
    // unknown.
    if (ApiCall::saysFailed(body)) throw AppError(parseError(response));
    // A success answer that describes no category (an HTML page, JSON cut short or of another
    // shape) is no answer of the write: it may or may not have been carried out.
    return ApiCall::readWriteAnswer([&body] {
        const auto category = body ? categoryObject(*body) : std::nullopt;
        if (!category) throw AppError(u"Unexpected response format"_s);
        return std::optional<ProductCategory>(ProductCategory::fromJson(*category));
    });
}

bool succeeded(const QJsonDocument& body) {
    return body.isObject() && JsonRead::textForm(body.object().value("success"_L1)) == "success"_L1;
}

QString pathFor(const QString& base, const QString& categoryId) {
    return base + u'/' + ApiRequest::segment(categoryId);
}

OrderedJson::Object nameBody(const QString& name, const QString& description,
                             const std::optional<CategoryIcon>& icon) {
    // Trimmed before the test for emptiness, so "  " goes out as null and " Hot drinks " as "Hot
    // drinks".
    const QString d = description.trimmed();
    return OrderedJson::Object{
        {u"name"_s, name.trimmed()},
        {u"description"_s, d.isEmpty() ? QJsonValue() : QJsonValue(d)},
        {u"iconCodePoint"_s, icon ? QJsonValue(icon->codePoint) : QJsonValue()},
        {u"iconFontFamily"_s, icon ? QJsonValue(icon->fontFamily) : QJsonValue()},
    };
}

// The parameters are taken by value because the coroutine keeps its own copies across the wait,
// when the caller's variables may be gone.
QCoro::Task<std::optional<ProductCategory>> saveNamed(ApiRequest request, QString name,
                                                      QString description,
                                                      std::optional<CategoryIcon> icon) {
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(
        request.json(nameBody(name, description, icon)).sending(ApiHeaders::json()).token(token));
    ApiCall::requireAnswer(response);
    // Refusals end here, so savedCategory only sees answers with an accepted status.
    if (!response.isOk()) throw AppError(parseError(response));
    co_return savedCategory(response);
}

}  // namespace CategoryAnswer

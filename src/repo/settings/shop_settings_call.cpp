#include "repo/settings/shop_settings_call.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/malformed_response.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

namespace ShopSettingsCall {

namespace {
// The body of a 200 answer as JSON; one that is not fails with the JSON reader's own text.
QJsonDocument decodedSetting(const ApiResponse& response) {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw MalformedResponse::readerSaid(error.errorString());
    return doc;
}

ApiRequest withJsonHeaders(ApiRequest request, const QString& token) {
    // Every call of the record sends both JSON headers, the read without a body too.
    request.sending(ApiHeaders::json()).token(token);
    return request;
}
}  // namespace

QCoro::Task<QJsonObject> read(QString statusPrefix) {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(withJsonHeaders(ApiRequest::get(u"/api/settings"_s), token));
    ApiCall::requireAnswer(response);
    if (response.status != 200) throw AppError(statusPrefix + QString::number(response.status));
    const QJsonDocument body = decodedSetting(response);
    if (!body.isObject() || !ApiCall::statusIsSuccess(body)) throw AppError(kInvalidStructure);
    const QJsonValue setting = body.object().value("setting"_L1);
    if (!setting.isObject()) throw AppError(kInvalidStructure);
    co_return setting.toObject();
}

QCoro::Task<QJsonValue> change(OrderedJson::Object body, QString statusPrefix) {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::put(u"/api/updateSetting"_s);
    request.jsonBody = body.toJson();
    const ApiResponse response =
        co_await HttpClient::send(withJsonHeaders(std::move(request), token));
    ApiCall::requireAnswer(response);
    if (response.status != 200)
        throw AppError(
            ApiCall::message(response).value_or(statusPrefix + QString::number(response.status)));
    // A 200 whose body is not JSON (an HTML page, a body cut short) does not say whether the
    // record was changed.
    co_return ApiCall::readWriteAnswer([&response]() -> QJsonValue {
        const QJsonDocument decoded = decodedSetting(response);
        if (decoded.isObject()) return decoded.object();
        if (decoded.isArray()) return decoded.array();
        return QJsonValue();
    });
}

QCoro::Task<Changed> changeSetting(OrderedJson::Object body, QString statusPrefix) {
    const QJsonValue answer = co_await change(std::move(body), std::move(statusPrefix));
    const QJsonObject object = answer.toObject();
    if (answer.isObject() && ApiCall::saysFailed(QJsonDocument(object)))
        throw AppError(kInvalidStructure);
    // Any other answer without the record does not say whether it was changed.
    co_return ApiCall::readWriteAnswer([&object, &answer] {
        const QJsonValue setting = object.value("setting"_L1);
        if (!answer.isObject() || object.value("status"_L1) != u"success"_s || !setting.isObject())
            throw AppError(kInvalidStructure);
        return Changed{object, setting.toObject()};
    });
}

QString text(const QJsonObject& record, QLatin1StringView key) {
    const QJsonValue v = record.value(key);
    if (v.isNull() || v.isUndefined()) return {};
    return JsonRead::textForm(v);
}

QJsonValue raw(const QJsonObject& record, QLatin1StringView key) {
    const QJsonValue v = record.value(key);
    return v.isUndefined() ? QJsonValue() : v;
}

QString messageOr(const QJsonObject& answer, const QString& fallback) {
    const QJsonValue v = answer.value("message"_L1);
    if (v.isNull() || v.isUndefined()) return fallback;
    return JsonRead::textForm(v);
}

}  // namespace ShopSettingsCall

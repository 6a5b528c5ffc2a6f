#include "repo/settings/update_currency_settings_repository.h"

#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> UpdateCurrencySettingsRepository::updateCurrencySettings(
    QString code, QString symbol) const {
    // The body is made before the await: the compiler we build with cannot keep a braced list
    // inside a co_await.
    OrderedJson::Object request;
    request.insert(u"currency_code"_s, code).insert(u"currency_symbol"_s, symbol);
    const QJsonValue answer =
        co_await ShopSettingsCall::change(request, u"Failed to update settings: "_s);
    const QJsonObject body = answer.toObject();
    const QJsonValue setting = body.value("setting"_L1);
    if (!answer.isObject() || body.value("status"_L1) != u"success"_s || !setting.isObject())
        throw AppError(ShopSettingsCall::kInvalidStructure);
    const QJsonObject record = setting.toObject();
    co_return QJsonObject{
        {u"currency_code"_s, ShopSettingsCall::text(record, "currency_code"_L1)},
        {u"currency_symbol"_s, ShopSettingsCall::text(record, "currency_symbol"_L1)},
        {u"message"_s, ShopSettingsCall::messageOr(body, u"Currency updated successfully"_s)}};
}

#include "repo/settings/update_currency_settings_repository.h"

#include "repo/settings/shop_settings_call.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> UpdateCurrencySettingsRepository::updateCurrencySettings(
    QString code, QString symbol) const {
    // The body is made before the await: the compiler we build with cannot keep a braced list
    // inside a co_await.
    OrderedJson::Object request;
    request.insert(u"currency_code"_s, code).insert(u"currency_symbol"_s, symbol);
    const ShopSettingsCall::Changed changed =
        co_await ShopSettingsCall::changeSetting(request, u"Failed to update settings: "_s);
    co_return QJsonObject{
        {u"currency_code"_s, ShopSettingsCall::text(changed.setting, "currency_code"_L1)},
        {u"currency_symbol"_s, ShopSettingsCall::text(changed.setting, "currency_symbol"_L1)},
        {u"message"_s,
         ShopSettingsCall::messageOr(changed.answer, u"Currency updated successfully"_s)}};
}

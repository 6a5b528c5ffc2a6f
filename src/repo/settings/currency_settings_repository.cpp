/*
 * Narrows the shared settings record to its two currency texts; failures of ShopSettingsCall::read
 * pass through, a status of 500 reading "Failed to load settings: 500".
 */
#include "repo/settings/currency_settings_repository.h"

#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> CurrencySettingsRepository::fetchCurrencySettings() const {
    const QJsonObject record = co_await ShopSettingsCall::read(u"Failed to load settings: "_s);
    co_return QJsonObject{
        {u"currency_code"_s, ShopSettingsCall::text(record, "currency_code"_L1)},
        {u"currency_symbol"_s, ShopSettingsCall::text(record, "currency_symbol"_L1)}};
}

/*
 * Copies four values out of the shared settings record without converting them, so a number stays
 * a number and the result holds all four keys whatever was sent.
 */
#include "repo/settings/inventory_threshold_repository.h"

#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> InventoryThresholdRepository::fetchInventoryThreshold() const {
    const QJsonObject record = co_await ShopSettingsCall::read(u"Failed to load settings: "_s);
    QJsonObject out;
    for (const auto key :
         {"low_stock_threshold"_L1, "currency_code"_L1, "currency_symbol"_L1, "timezone"_L1})
        out.insert(key, ShopSettingsCall::raw(record, key));
    co_return out;
}

/*
 * Picks the time zone out of the shared settings record; a record without one still succeeds, with
 * "timezone" as an empty text.
 */
#include "repo/settings/timezone_settings_repository.h"

#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> TimezoneSettingsRepository::fetchTimezoneSettings() const {
    const QJsonObject record =
        co_await ShopSettingsCall::read(u"Failed to load timezone settings: "_s);
    co_return QJsonObject{{u"timezone"_s, ShopSettingsCall::text(record, "timezone"_L1)}};
}

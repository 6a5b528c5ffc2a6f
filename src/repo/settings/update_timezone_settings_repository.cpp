/*
 * Sends a time zone id to the shop settings record through ShopSettingsCall::changeSetting and
 * gives back the zone that the answer's record holds, not the one sent, so the two may differ.
 */
#include "repo/settings/update_timezone_settings_repository.h"

#include "repo/settings/shop_settings_call.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> UpdateTimezoneSettingsRepository::updateTimezoneSettings(
    QString zoneId) const {
    OrderedJson::Object request;
    request.insert(u"timezone"_s, zoneId);
    const ShopSettingsCall::Changed changed =
        co_await ShopSettingsCall::changeSetting(request, u"Failed to update timezone: "_s);
    co_return QJsonObject{{u"timezone"_s, ShopSettingsCall::text(changed.setting, "timezone"_L1)},
                          {u"message"_s, ShopSettingsCall::messageOr(
                                             changed.answer, u"Timezone updated successfully"_s)}};
}

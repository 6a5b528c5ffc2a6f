#include "repo/settings/update_timezone_settings_repository.h"

#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> UpdateTimezoneSettingsRepository::updateTimezoneSettings(
    QString zoneId) const {
    OrderedJson::Object request;
    request.insert(u"timezone"_s, zoneId);
    const QJsonValue answer =
        co_await ShopSettingsCall::change(request, u"Failed to update timezone: "_s);
    const QJsonObject body = answer.toObject();
    const QJsonValue setting = body.value("setting"_L1);
    if (!answer.isObject() || body.value("status"_L1) != u"success"_s || !setting.isObject())
        throw AppError(ShopSettingsCall::kInvalidStructure);
    co_return QJsonObject{
        {u"timezone"_s, ShopSettingsCall::text(setting.toObject(), "timezone"_L1)},
        {u"message"_s, ShopSettingsCall::messageOr(body, u"Timezone updated successfully"_s)}};
}

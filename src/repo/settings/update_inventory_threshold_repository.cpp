/*
 * Sends a new low-stock threshold to the shop settings record and reshapes the answer into a fixed
 * set of keys. ShopSettingsCall::change makes the exchange; the body is then judged twice, first
 * for a stated failure and then for anything short of success, before the record is read.
 */
#include "repo/settings/update_inventory_threshold_repository.h"

#include "repo/api_call.h"
#include "repo/settings/shop_settings_call.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QCoro::Task<QJsonObject> UpdateInventoryThresholdRepository::updateInventoryThreshold(
    int threshold) const {
    OrderedJson::Object request;
    request.insert(u"low_stock_threshold"_s, threshold);
    const QJsonValue answer =
        co_await ShopSettingsCall::change(request, u"Failed to update settings: "_s);
    const QJsonObject body = answer.toObject();
    // A body that states a failure settles the matter, so it is thrown here as a plain AppError,
    // outside readWriteAnswer, which serves answers that leave the write's fate open.
    if (answer.isObject() && ApiCall::saysFailed(QJsonDocument(body)))
        throw AppError(ShopSettingsCall::messageOr(body, u"Update failed"_s));
    // Any other answer that is not a success does not say whether the threshold was changed.
    ApiCall::readWriteAnswer([&answer, &body] {
        if (!answer.isObject()) throw AppError(ShopSettingsCall::kInvalidStructure);
        if (body.value("status"_L1) != u"success"_s)
            throw AppError(ShopSettingsCall::messageOr(body, u"Update failed"_s));
        return 0;
    });
    // A "setting" that is missing or not an object does not undo the success: the threshold and
    // the time come back as null.
    const QJsonValue setting = body.value("setting"_L1);
    const QJsonObject record = setting.toObject();
    co_return QJsonObject{
        {u"message"_s, ShopSettingsCall::messageOr(body, u"Saved successfully"_s)},
        {u"low_stock_threshold"_s, setting.isObject()
                                       ? ShopSettingsCall::raw(record, "low_stock_threshold"_L1)
                                       : QJsonValue()},
        {u"updated_at"_s,
         setting.isObject() ? ShopSettingsCall::raw(record, "updated_at"_L1) : QJsonValue()}};
}

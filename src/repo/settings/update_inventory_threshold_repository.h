#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Changes the low-stock threshold in the shop settings record.
class UpdateInventoryThresholdRepository {
public:
    // Sends {"low_stock_threshold": threshold} as a JSON integer. Gives "message" (the answer's,
    // or "Saved successfully") and the record's "low_stock_threshold" and "updated_at" as sent
    // (null when the answer carries no record). Fails with "User not authenticated", the refused
    // answer's "message" or "Failed to update settings: " and the status, the "message" of a 200
    // answer whose "status" is not "success" or "Update failed", or "Invalid response structure"
    // when the answer is not an object.
    QCoro::Task<QJsonObject> updateInventoryThreshold(int threshold) const;
};

#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Reads the low-stock threshold (and the rest of the shop settings record) as the server sent it.
class InventoryThresholdRepository {
public:
    // "low_stock_threshold", "currency_code", "currency_symbol" and "timezone" as sent (null when
    // absent). Fails with "User not authenticated", "Failed to load settings: " and the status,
    // or "Invalid response structure".
    QCoro::Task<QJsonObject> fetchInventoryThreshold() const;
};

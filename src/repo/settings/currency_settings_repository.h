#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Reads the business's currency from the shop settings record.
class CurrencySettingsRepository {
public:
    // {"currency_code", "currency_symbol"} as texts. Fails with "User not authenticated",
    // "Failed to load settings: " and the status, or "Invalid response structure".
    QCoro::Task<QJsonObject> fetchCurrencySettings() const;
};

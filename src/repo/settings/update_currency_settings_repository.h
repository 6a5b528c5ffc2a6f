#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Changes the business's currency in the shop settings record.
class UpdateCurrencySettingsRepository {
public:
    // Sends {"currency_code": code, "currency_symbol": symbol}. Gives the record's
    // "currency_code" and "currency_symbol" as texts and "message" (the answer's, or "Currency
    // updated successfully"). Fails with "User not authenticated", the refused answer's
    // "message" or "Failed to update settings: " and the status, or "Invalid response structure".
    QCoro::Task<QJsonObject> updateCurrencySettings(QString code, QString symbol) const;
};

#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Reads the business's time zone from the shop settings record.
class TimezoneSettingsRepository {
public:
    // {"timezone"} as text. Fails with "User not authenticated", "Failed to load timezone
    // settings: " and the status, or "Invalid response structure".
    QCoro::Task<QJsonObject> fetchTimezoneSettings() const;
};

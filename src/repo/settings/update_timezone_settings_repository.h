#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// Changes the business's time zone in the shop settings record.
class UpdateTimezoneSettingsRepository {
public:
    // Sends {"timezone": zone}. Gives the record's "timezone" as text and "message" (the
    // answer's, or "Timezone updated successfully"). Fails with "User not authenticated", the
    // refused answer's "message" or "Failed to update timezone: " and the status, or "Invalid
    // response structure".
    QCoro::Task<QJsonObject> updateTimezoneSettings(QString zoneId) const;
};

#pragma once

#include "platform/http_client.h"

#include <QJsonObject>
#include <QObject>

#include <QCoroTask>

// The settings the service publishes for every business (GET "/api/system-settings"), among
// them the support phone number and e-mail address.
class SystemsSettingRepo : public QObject {
    Q_OBJECT
public:
    explicit SystemsSettingRepo(QObject* parent = nullptr) : QObject(parent) {}

    // A copy of the answer's "system_settings" object. Throws AppError: "User not authenticated"
    // before sending without a token; "No internet connection" when no connection could be made;
    // "Failed to fetch system settings" for any status but 200; "System settings not found" when
    // the answer has none; the reader's own words for a body that is not JSON or not of that shape.
    QCoro::Task<QJsonObject> fetchSystemSettings() const;

    // The reader of an answer, apart from the exchange.
    static QJsonObject readSystemSettings(const ApiResponse& response);
};

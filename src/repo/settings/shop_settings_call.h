#pragma once

#include "utils/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QCoroTask>

// The two calls on the business's shop settings record (threshold, currency, time zone), shared
// by its six repositories; each repository keeps its own failure wording.
namespace ShopSettingsCall {

inline const QString kInvalidStructure = QStringLiteral("Invalid response structure");

// GET "/api/settings": the record under "setting". Fails with "User not authenticated" before
// sending, `statusPrefix` + the status for any status but 200, the JSON reader's error for a body
// that is not JSON, and kInvalidStructure unless the body is an object whose "status" is
// "success" and whose "setting" is an object.
QCoro::Task<QJsonObject> read(QString statusPrefix);

// PUT "/api/updateSetting" with `body`, which holds only the keys being changed. For any status
// but 200 fails with the answer's "message", else `statusPrefix` + the status. Gives the decoded
// body of a 200 answer (the JSON reader's error when it is not JSON).
QCoro::Task<QJsonValue> change(OrderedJson::Object body, QString statusPrefix);

// The answer of a change as currency and time zone read it: the body and its "setting" record.
struct Changed {
    QJsonObject answer;
    QJsonObject setting;
};
// `change`, then kInvalidStructure unless the answer is an object whose "status" is "success"
// and whose "setting" is an object.
QCoro::Task<Changed> changeSetting(OrderedJson::Object body, QString statusPrefix);

// A record value as text: absent and null read as "", anything else by its text form.
QString text(const QJsonObject& record, QLatin1StringView key);
// A value of the record as sent; null when absent.
QJsonValue raw(const QJsonObject& record, QLatin1StringView key);
// The answer's "message" by its text form when present and not null, else `fallback`.
QString messageOr(const QJsonObject& answer, const QString& fallback);

}  // namespace ShopSettingsCall

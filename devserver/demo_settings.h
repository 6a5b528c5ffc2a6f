#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

// What the settings and profile routes keep: each business's shop settings record and the
// profile photos users uploaded.
struct DemoSettings {
    QHash<qint64, QJsonObject> records;  // company id -> the record under "setting"
    QHash<QString, QByteArray> uploads;  // stored path ("profiles/<file>") -> bytes
    qint64 nextUploadId = 1;
};

#include "models/history_record.h"

#include "models/model_json.h"
#include "utils/app_error.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QLatin1StringView kHistoryRecord("history entry");

int toInt(qint64 n, QLatin1StringView key) {
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a history entry is out of range").arg(key));
    return int(n);
}
}  // namespace

HistoryRecord HistoryRecord::fromJson(const QJsonValue& element) {
    if (!element.isObject())
        throw AppError(QStringLiteral("Unexpected response format: a history entry is not an object"));
    const QJsonObject json = element.toObject();
    HistoryRecord record;

    const QJsonValue action = json.value("action"_L1);
    if (!action.isString())
        throw AppError(QStringLiteral("Unexpected response format: \"action\" of a history entry is not a text"));
    record.action = action.toString();

    record.quantityChanged = toInt(ModelJson::requireWholeNumber(json, "quantityChanged"_L1, kHistoryRecord),
                                   "quantityChanged"_L1);
    const QJsonValue finalValue = json.value("finalQuantity"_L1);
    if (!finalValue.isNull() && !finalValue.isUndefined())
        record.finalQuantity = toInt(ModelJson::requireWholeNumber(json, "finalQuantity"_L1, kHistoryRecord),
                                     "finalQuantity"_L1);

    const QJsonValue stamp = json.value("timestamp"_L1);
    if (stamp.isNull() || stamp.isUndefined()) {
        record.timestamp = QDateTime::currentDateTime();
    } else {
        const auto parsed = stamp.isString() ? ModelJson::isoDateTime(stamp.toString()) : std::nullopt;
        if (!parsed)
            throw AppError(
                QStringLiteral("Unexpected response format: \"timestamp\" of a history entry is not a date"));
        record.timestamp = *parsed;
    }
    return record;
}

QJsonObject HistoryRecord::toJson() const {
    return QJsonObject{{u"action"_s, action},
                       {u"quantityChanged"_s, quantityChanged},
                       {u"finalQuantity"_s, finalQuantity},
                       {u"timestamp"_s, ModelJson::isoText(timestamp)}};
}

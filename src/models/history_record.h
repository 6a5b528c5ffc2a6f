#pragma once

#include "utils/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

struct HistoryFields;
struct ProductReadContext;

// One stock movement of a product, as the server keeps it in the product's "history".
struct HistoryRecord {
    QString action;
    int quantityChanged = 0;
    int finalQuantity = 0;
    QDateTime timestamp;

    // Strict: the element must be an object with a text "action", a whole "quantityChanged" and,
    // when given, a whole "finalQuantity" (else 0) and a date-time text "timestamp" (else now).
    // Throws AppError otherwise.
    static HistoryRecord fromJson(const QJsonValue& element);
    static HistoryRecord fromFields(const HistoryFields& fields, ProductReadContext& context);
    OrderedJson::Object toJson() const;

    bool operator==(const HistoryRecord&) const = default;
};

// The entry type of the inventory's per-product history lists.
using ProductHistory = HistoryRecord;

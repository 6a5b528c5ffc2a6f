#pragma once

#include <QJsonValue>

// Amounts of the sales records: a number, or a text holding a decimal number ("150.50").
namespace TransactionAmount {
// 0 for anything else: null, missing, booleans, lists and texts that are not a finite number.
double read(const QJsonValue& value);
}  // namespace TransactionAmount

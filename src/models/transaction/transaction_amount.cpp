/*
 * Reads an amount from a JSON number or text, with 0 for anything else or not finite.
 */
#include "models/transaction/transaction_amount.h"

#include "utils/json_read.h"

#include <cmath>

namespace TransactionAmount {
double read(const QJsonValue& value) {
    if (!value.isDouble() && !value.isString()) return 0;
    const auto n = JsonRead::number(value);
    return n && std::isfinite(*n) ? *n : 0;
}
}  // namespace TransactionAmount

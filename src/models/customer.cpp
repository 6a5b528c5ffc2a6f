/*
 * Turns one customer object from the server into a record. Whole numbers are strict and may throw,
 * while texts and amounts fall back to defaults, so a wrong "id" or "total_orders" rejects the
 * whole customer but a wrong "total_spent" does not.
 */
#include "models/customer.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

namespace {
bool isMissing(const QJsonValue& value) {
    return value.isNull() || value.isUndefined();
}

qint64 wholeOrZero(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue value = json.value(key);
    // Null and missing give 0 before the type check, so only a value that is present can throw.
    if (isMissing(value)) return 0;
    if (!ModelJson::isWholeNumber(value))
        throw AppError(
            u"Unexpected response format: \"%1\" of a customer is not a whole number"_s.arg(key));
    return qint64(value.toDouble());
}

QString textOr(const QJsonValue& value, const QString& fallback) {
    return isMissing(value) ? fallback : JsonRead::textForm(value);
}

// A number, or a text that holds a decimal number; anything else gives none (the text forms of
// the other kinds, "true" or "[1]", never read as numbers).
std::optional<double> amount(const QJsonValue& value) {
    if (!value.isDouble() && !value.isString()) return std::nullopt;
    return JsonRead::number(value);
}
}  // namespace

Customer Customer::fromApi(const QJsonObject& json) {
    Customer c;
    c.id = wholeOrZero(json, "id"_L1);
    c.name = textOr(json.value("name"_L1), QString());
    c.email = textOr(json.value("email"_L1), QString());
    c.totalOrders = wholeOrZero(json, "total_orders"_L1);
    c.totalSpent = amount(json.value("total_spent"_L1)).value_or(0.0);
    // No fallback here, unlike the total above: an unreadable amount stays unset and can be told
    // apart from a real 0.
    c.outstanding = amount(json.value("outstanding"_L1));
    c.isActive = textOr(json.value("status"_L1), QString()).toLower() == "active"_L1;
    c.lastPurchase = textOr(json.value("last_purchase"_L1), u"-"_s);
    for (const QLatin1StringView key : {"avatar_url"_L1, "avatarUrl"_L1}) {
        const QJsonValue value = json.value(key);
        // The first key that is neither missing nor null wins, even when its text is empty.
        if (!isMissing(value)) {
            c.avatarUrl = JsonRead::textForm(value);
            break;
        }
    }
    return c;
}

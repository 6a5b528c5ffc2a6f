/*
 * Reads a recorded sale from JSON, writes it back, and derives the values shown for it. fromJson
 * accepts several spellings of a key, then fills in what depends on other fields: the total
 * quantity from the items and the status kind from the status text. The display methods compute
 * from the stored fields on each call and change nothing. withItems is the way to attach sold
 * lines, since it keeps the total quantity in step with them.
 */
#include "models/transaction/transaction.h"

#include "models/model_json.h"
#include "models/transaction/transaction_amount.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr auto kTransactionRecord = "transaction"_L1;

// The first of `keys` with a value that is not null; a value that is not a text throws.
std::optional<QString> firstText(const QJsonObject& json,
                                 std::initializer_list<QLatin1StringView> keys) {
    // The first key present decides: if its value is not a text this throws, even when a later key
    // holds a good one.
    for (const auto key : keys)
        if (JsonRead::isPresent(json, key))
            return ModelJson::requireText(json, key, kTransactionRecord);
    return std::nullopt;
}

std::optional<int> firstWholeNumber(const QJsonObject& json,
                                    std::initializer_list<QLatin1StringView> keys) {
    for (const auto key : keys) {
        if (!JsonRead::isPresent(json, key)) continue;
        const qint64 n = ModelJson::requireWholeNumber(json, key, kTransactionRecord);
        // The check must come before the cast to int: 3000000000 is a whole number but does not
        // fit, and is refused instead of turning into a different quantity.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw AppError(
                u"Unexpected response format: \"%1\" of a transaction is out of range"_s.arg(key));
        return int(n);
    }
    return std::nullopt;
}

QJsonValue textOrNull(const std::optional<QString>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}

// Adds up in 64 bits and clamps at the end, so quantities of 2000000000 and 1000000000 give
// 2147483647 and not an overflowed int.
int sumOfQuantities(const QList<TransactionItem>& items) {
    qint64 sum = 0;
    for (const TransactionItem& item : items) sum += item.quantity;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

Transaction Transaction::fromJson(const QJsonObject& json) {
    Transaction t;
    // The id is kept as text, so a number and a text are both accepted.
    t.id = JsonRead::textForm(json.value("id"_L1));
    t.totalAmount = TransactionAmount::read(json.value("totalAmount"_L1));
    t.paymentMethod = firstText(json, {"paymentMethod"_L1, "payment_method"_L1}).value_or(u"—"_s);

    const QJsonValue items = json.value("items"_L1);
    if (items.isArray()) {
        const QJsonArray list = items.toArray();
        t.items.reserve(list.size());
        for (const QJsonValue& element : list) {
            if (!element.isObject())
                throw AppError(
                    u"Unexpected response format: an item of a transaction is not an object"_s);
            t.items.append(TransactionItem::fromJson(element.toObject()));
        }
    }

    t.createdAt = firstText(json, {"created_at"_L1, "createdAt"_L1});
    t.updatedAt = firstText(json, {"updated_at"_L1, "updatedAt"_L1});
    t.productName = firstText(json, {"product_name"_L1, "productName"_L1});
    t.productImage = firstText(json, {"product_image"_L1, "productImage"_L1});
    t.totalQuantity = firstWholeNumber(json, {"total_quantity"_L1, "totalQuantity"_L1});
    // Only fills a gap: a total sent by the server wins over the sum, even when the two differ.
    // The items must have been read by now.
    if (!t.totalQuantity && !t.items.isEmpty()) t.totalQuantity = sumOfQuantities(t.items);
    t.status = firstText(json, {"status"_L1});
    // Must follow the line above, as statusOrDefault() reads the status; a sale without one is
    // classed as Success.
    t.statusKind = SaleStatuses::of(t.statusOrDefault());
    t.cashierName = firstText(json, {"cashier_name"_L1, "cashierName"_L1, "sellerName"_L1});
    return t;
}

// Fields without a value are written as null, which fromJson reads as missing.
QJsonObject Transaction::toJson() const {
    QJsonArray lines;
    for (const TransactionItem& item : items) lines.append(item.toJson());
    return {{u"id"_s, id},
            {u"totalAmount"_s, totalAmount},
            {u"paymentMethod"_s, paymentMethod},
            {u"items"_s, lines},
            {u"created_at"_s, textOrNull(createdAt)},
            {u"updated_at"_s, textOrNull(updatedAt)},
            {u"product_name"_s, textOrNull(productName)},
            {u"product_image"_s, textOrNull(productImage)},
            {u"total_quantity"_s, totalQuantity ? QJsonValue(*totalQuantity) : QJsonValue()}};
}

// An empty list clears the items but leaves the earlier total quantity as it was.
Transaction Transaction::withItems(const QList<TransactionItem>& lines) const {
    Transaction copy = *this;
    copy.items = lines;
    if (!lines.isEmpty()) copy.totalQuantity = sumOfQuantities(lines);
    return copy;
}

// The text is parsed on each call, and one that cannot be read gives no time instead of an error.
std::optional<QDateTime> Transaction::dateTime() const {
    const std::optional<QString>& text = createdAt ? createdAt : updatedAt;
    if (!text) return std::nullopt;
    auto parsed = ModelJson::isoDateTime(*text);
    if (!parsed || !parsed->isValid()) return std::nullopt;
    // An offset names a moment, which is kept as UTC time like a "Z" time.
    if (parsed->timeSpec() == Qt::OffsetFromUTC) parsed = parsed->toUTC();
    return parsed;
}

QString Transaction::formatTransactionId(const QString& id) {
    bool ok = false;
    qint64 n = id.toLongLong(&ok);
    if (!ok) n = 0;
    // The magnitude as unsigned: the most negative id has no positive counterpart in qint64.
    const quint64 magnitude = n < 0 ? 0 - quint64(n) : quint64(n);
    // Five digits is a minimum, not a limit: 123456 stays whole. The sign goes before the padding,
    // so -7 gives TXN-00007.
    const QString digits = QString::number(magnitude).rightJustified(5, u'0');
    return u"TXN"_s + (n < 0 ? u"-"_s : QString()) + digits;
}

QString Transaction::paymentMethodLabel() const {
    if (paymentMethod.isEmpty() || paymentMethod == u"—"_s) return paymentMethod;
    // Only the first letter of the whole text is raised, so "BANK TRANSFER" gives "Bank transfer".
    return paymentMethod.left(1).toUpper() + paymentMethod.mid(1).toLower();
}

QString Transaction::statusOrDefault() const {
    return status.value_or(u"Success"_s);
}

// A given total of 0 is still a given total and is returned as it is.
int Transaction::displayTotalQuantity() const {
    return totalQuantity.value_or(sumOfQuantities(items));
}

// The line total is worked out here from quantity and unit price: 3 at 2.5 gives 7.5.
QList<TransactionLineItem> Transaction::displayLineItems() const {
    QList<TransactionLineItem> rows;
    rows.reserve(items.size());
    for (const TransactionItem& item : items)
        rows.append({item.product.itemName, item.quantity, item.unitPrice, 0.0,
                     item.quantity * item.unitPrice});
    return rows;
}

// Built from the items alone, so it can differ from totalAmount and is 0 while no lines are
// attached. Two at 50 and one at 30 give 130.
double Transaction::subtotal() const {
    double sum = 0;
    for (const TransactionItem& item : items) sum += item.quantity * item.unitPrice;
    return sum;
}

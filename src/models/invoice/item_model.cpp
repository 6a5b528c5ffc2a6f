/*
 * Reads an invoice line strictly, throwing at the first field of the wrong form, and writes it
 * back in a fixed key order. fromJson takes the scalars through fromFields and then the product,
 * both sharing the caller's ReadMemo. The memo holds each distinct product object and the last
 * time text, so it should be passed along for a whole list. The form taking only a base address
 * makes a memo for a single line.
 */
#include "models/invoice/item_model.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QLatin1StringView kRecord("line of an invoice");

// Being noreturn, it lets callers use a value straight after their check, with no return of their
// own on the failing path.
[[noreturn]] void wrong(QLatin1StringView key, QLatin1StringView expected) {
    throw AppError(u"Unexpected response format: \"%1\" of a %2 is not %3"_s.arg(key, kRecord, expected));
}

// A whole JSON number (a written 2.0 counts, a text does not).
qint64 wholeOf(const ItemFields& f, ItemFields::Member m) {
    const JsonMember& v = f.member[m];
    // A missing or null member fails here too, as neither is a number. isWholeNumber also bounds
    // the value, so the cast below loses nothing.
    if (v.text || !ModelJson::isWholeNumber(v.value)) wrong(ItemFields::kNames[m], "a whole number"_L1);
    return qint64(v.value.toDouble());
}

QDateTime timeOf(const ItemFields& f, ItemFields::Member m, ItemModel::ReadMemo& memo) {
    const JsonMember& v = f.member[m];
    if (!v.text) wrong(ItemFields::kNames[m], "a date-time text"_L1);
    const QString& text = *v.text;
    // The null test matters before the first time is read: a null QString equals an empty text, so
    // an empty text would otherwise return the unset lastTime instead of being refused.
    if (!memo.lastTimeText.isNull() && text == memo.lastTimeText) return memo.lastTime;
    const auto time = ModelJson::isoDateTime(text);
    if (!time || !time->isValid()) wrong(ItemFields::kNames[m], "an ISO-8601 date-time"_L1);
    // Stored only after a successful parse, so a hit in the memo is a valid time. When
    // "updated_at" repeats "created_at", the second read ends at the comparison above.
    memo.lastTimeText = text;
    memo.lastTime = *time;
    return *time;
}

Product productOf(const QJsonObject& object, ItemModel::ReadMemo& memo) {
    // The id only narrows the search. Objects without a whole-number id share the list under -1,
    // and the full comparison below keeps them apart, as it does two differing objects with the
    // same id.
    const qint64 id = object.value("id"_L1).toInteger(-1);
    // `seen` refers into the hash, so nothing may insert into memo.products before the append
    // below.
    QList<QPair<QJsonObject, Product>>& seen = memo.products[id];
    for (const auto& [json, product] : std::as_const(seen))
        if (json == object) return product;
    Product product = Product::fromJson(object, memo.apiBase);
    seen.append({object, product});
    return product;
}
}  // namespace

ItemModel ItemModel::fromJson(const QJsonObject& json, const QString& apiBase) {
    ReadMemo memo(apiBase);
    return fromJson(json, memo);
}

ItemModel ItemModel::fromJson(const QJsonObject& json, ReadMemo& memo) {
    // The scalars are checked before the product, so a line with both wrong is reported by its
    // scalar field.
    ItemModel line = fromFields(ItemFields::of(json), memo);
    const QJsonValue product = json.value("product"_L1);
    if (!product.isObject()) wrong("product"_L1, "an object"_L1);
    line.product = productOf(product.toObject(), memo);
    return line;
}

ItemModel ItemModel::fromFields(const ItemFields& f, ReadMemo& memo) {
    ItemModel line;
    line.id = wholeOf(f, ItemFields::kId);
    line.companyId = wholeOf(f, ItemFields::kCompanyId);
    line.invoiceId = wholeOf(f, ItemFields::kInvoiceId);
    line.productId = wholeOf(f, ItemFields::kProductId);
    line.quantity = wholeOf(f, ItemFields::kQuantity);
    const auto unitPrice = f.member[ItemFields::kUnitPrice].number();
    if (!unitPrice) wrong("unit_price"_L1, "a number"_L1);
    line.unitPrice = *unitPrice;
    line.createdAt = timeOf(f, ItemFields::kCreatedAt, memo);
    line.updatedAt = timeOf(f, ItemFields::kUpdatedAt, memo);
    return line;
}

OrderedJson::Object ItemModel::toJson() const {
    OrderedJson::Object out{{u"id"_s, id},
                            {u"company_id"_s, companyId},
                            {u"invoice_id"_s, invoiceId},
                            {u"product_id"_s, productId},
                            {u"quantity"_s, quantity}};
    out.insertReal(u"unit_price"_s, unitPrice);
    out.insertReal(u"total"_s, total());
    // A line without time stamps writes null here, where isoText alone would give an empty text.
    out.insert(u"created_at"_s, createdAt.isValid() ? QJsonValue(ModelJson::isoText(createdAt)) : QJsonValue());
    out.insert(u"updated_at"_s, updatedAt.isValid() ? QJsonValue(ModelJson::isoText(updatedAt)) : QJsonValue());
    out.insert(u"product"_s, product.toJson());
    return out;
}

ItemModel ItemModel::copyWith(qint64 newQuantity, double newUnitPrice) const {
    // The id, time stamps and product carry over; total() follows the new values because it is
    // computed on call.
    ItemModel line = *this;
    line.quantity = newQuantity;
    line.unitPrice = newUnitPrice;
    return line;
}

#include "models/invoice/item_model.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QLatin1StringView kRecord("line of an invoice");

[[noreturn]] void wrong(QLatin1StringView key, QLatin1StringView expected) {
    throw AppError(u"Unexpected response format: \"%1\" of a %2 is not %3"_s.arg(key, kRecord, expected));
}

double unitPriceOf(const QJsonValue& v) {
    const auto n = JsonRead::number(v);
    if (!n || !std::isfinite(*n)) wrong("unit_price"_L1, "a number"_L1);
    return *n;
}

QDateTime timeOf(const QJsonObject& json, QLatin1StringView key, ItemModel::ReadMemo& memo) {
    const QJsonValue v = json.value(key);
    if (!v.isString()) wrong(key, "a date-time text"_L1);
    const QString text = v.toString();
    if (!memo.lastTimeText.isNull() && text == memo.lastTimeText) return memo.lastTime;
    const auto time = ModelJson::isoDateTime(text);
    if (!time || !time->isValid()) wrong(key, "an ISO-8601 date-time"_L1);
    memo.lastTimeText = text;
    memo.lastTime = *time;
    return *time;
}

Product productOf(const QJsonObject& object, ItemModel::ReadMemo& memo) {
    const qint64 id = object.value("id"_L1).toInteger(-1);
    QList<QPair<QJsonObject, Product>>& seen = memo.products[id];
    for (const auto& [json, product] : std::as_const(seen))
        if (json == object) return product;
    Product product = Product::fromJson(object);
    seen.append({object, product});
    return product;
}
}  // namespace

ItemModel ItemModel::fromJson(const QJsonObject& json) {
    ReadMemo memo;
    return fromJson(json, memo);
}

ItemModel ItemModel::fromJson(const QJsonObject& json, ReadMemo& memo) {
    ItemModel line;
    line.id = ModelJson::requireWholeNumber(json, "id"_L1, kRecord);
    line.companyId = ModelJson::requireWholeNumber(json, "company_id"_L1, kRecord);
    line.invoiceId = ModelJson::requireWholeNumber(json, "invoice_id"_L1, kRecord);
    line.productId = ModelJson::requireWholeNumber(json, "product_id"_L1, kRecord);
    line.quantity = ModelJson::requireWholeNumber(json, "quantity"_L1, kRecord);
    line.unitPrice = unitPriceOf(json.value("unit_price"_L1));
    line.createdAt = timeOf(json, "created_at"_L1, memo);
    line.updatedAt = timeOf(json, "updated_at"_L1, memo);
    const QJsonValue product = json.value("product"_L1);
    if (!product.isObject()) wrong("product"_L1, "an object"_L1);
    line.product = productOf(product.toObject(), memo);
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
    out.insert(u"created_at"_s, createdAt.isValid() ? QJsonValue(ModelJson::isoText(createdAt)) : QJsonValue());
    out.insert(u"updated_at"_s, updatedAt.isValid() ? QJsonValue(ModelJson::isoText(updatedAt)) : QJsonValue());
    out.insert(u"product"_s, product.toJson());
    return out;
}

ItemModel ItemModel::copyWith(qint64 newQuantity, double newUnitPrice) const {
    ItemModel line = *this;
    line.quantity = newQuantity;
    line.unitPrice = newUnitPrice;
    return line;
}

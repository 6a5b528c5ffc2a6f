/*
 * Converts a sold line between JSON and TransactionItem. Reading goes field by field, and the
 * first strict field of a wrong type ends it with an exception, so callers never get a half-filled
 * item.
 */
#include "models/transaction/transaction_item.h"

#include "models/model_json.h"
#include "models/transaction/transaction_amount.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

TransactionItem TransactionItem::fromJson(const QJsonObject& json) {
    const auto record = "sold line"_L1;
    TransactionItem item;
    item.id = JsonRead::textForm(json.value("id"_L1));
    item.companyId = JsonRead::textForm(json.value("company_id"_L1));
    item.transactionId = JsonRead::textForm(json.value("transaction_id"_L1));
    item.productId = JsonRead::textForm(json.value("product_id"_L1));
    // Without a quantity the member keeps its default of 0.
    if (JsonRead::isPresent(json, u"quantity"_s)) {
        const qint64 n = ModelJson::requireWholeNumber(json, "quantity"_L1, record);
        // Checked while still 64 bits wide, because int(n) would silently wrap: 4294967297 would
        // become 1.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw AppError(u"Unexpected response format: \"quantity\" of a sold line is out of range"_s);
        item.quantity = int(n);
    }
    item.unitPrice = TransactionAmount::read(json.value("unit_price"_L1));
    item.createdAt = ModelJson::requireText(json, "created_at"_L1, record);
    item.updatedAt = ModelJson::requireText(json, "updated_at"_L1, record);

    const QJsonValue product = json.value("product"_L1);
    // An empty object counts as no product. The substitute is built from productId, which must
    // therefore be read before this: id "7" gives "Product #7".
    if (product.isObject() && !product.toObject().isEmpty())
        item.product = TransactionProduct::fromJson(product.toObject());
    else
        item.product = TransactionProduct::substituteFor(item.productId);
    return item;
}

// Ids go out as texts and the price as a number, whatever form they were read from.
QJsonObject TransactionItem::toJson() const {
    return {{u"id"_s, id},
            {u"company_id"_s, companyId},
            {u"transaction_id"_s, transactionId},
            {u"product_id"_s, productId},
            {u"quantity"_s, quantity},
            {u"unit_price"_s, unitPrice},
            {u"created_at"_s, createdAt},
            {u"updated_at"_s, updatedAt},
            {u"product"_s, product.toJson()}};
}

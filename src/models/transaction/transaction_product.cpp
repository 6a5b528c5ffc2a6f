/*
 * Reads, substitutes and writes the name of a sold line's product; reading checks more fields than
 * it keeps.
 */
#include "models/transaction/transaction_product.h"

#include "models/model_json.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

TransactionProduct TransactionProduct::fromJson(const QJsonObject& json) {
    const auto record = "product"_L1;
    // The results are dropped: these calls matter only for the exception they throw on a wrong
    // type.
    for (const auto key : {"itemName"_L1, "category"_L1, "vendor"_L1, "barcode"_L1, "description"_L1,
                           "productStatus"_L1})
        ModelJson::requireText(json, key, record);
    for (const auto key : {"quantity"_L1, "minLevel"_L1})
        if (JsonRead::isPresent(json, key)) ModelJson::requireWholeNumber(json, key, record);
    return {ModelJson::requireText(json, "itemName"_L1, record)};
}

// Id "42" gives "Product #42".
TransactionProduct TransactionProduct::substituteFor(const QString& productId) {
    return {productId.isEmpty() ? u"—"_s : u"Product #"_s + productId};
}

QJsonObject TransactionProduct::toJson() const { return {{u"itemName"_s, itemName}}; }

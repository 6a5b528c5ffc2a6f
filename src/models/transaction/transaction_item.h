#pragma once

#include "models/transaction/transaction_product.h"

#include <QJsonObject>
#include <QString>

// One sold line of a recorded sale, as "/api/allTransProduct" lists it.
struct TransactionItem {
    QString id;
    QString companyId;
    QString transactionId;
    QString productId;
    int quantity = 0;
    double unitPrice = 0;
    QString createdAt;
    QString updatedAt;
    TransactionProduct product;

    // Ids are read as texts whatever their JSON type, "unit_price" as a number or a text holding
    // one (0 otherwise). Strict: "quantity" must be a whole number and the dates texts when
    // given, and the product is read strictly (TransactionProduct::fromJson). A missing, empty
    // or non-object "product" gives the substitute summary. Throws AppError on a wrong type.
    static TransactionItem fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const TransactionItem&) const = default;
};

#pragma once

#include <QJsonObject>
#include <QString>

// The product summary inside a sold line: only what the history shows of it.
struct TransactionProduct {
    QString itemName;

    // Reads the sold line's "product" object with the product's own types: "itemName",
    // "category", "vendor", "barcode", "description" and "productStatus" must be texts and
    // "quantity" and "minLevel" whole numbers when given. Throws AppError on a wrong type.
    static TransactionProduct fromJson(const QJsonObject& json);
    // Stands in for a line that carries no product: "Product #<id>", or "—" without an id.
    static TransactionProduct substituteFor(const QString& productId);

    QJsonObject toJson() const;

    bool operator==(const TransactionProduct&) const = default;
};

#pragma once

#include "models/invoice/invoice_fields.h"
#include "models/product.h"
#include "utils/ordered_json.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>

// One line of an invoice: a product, a quantity and a unit price. A line is never edited in
// place: copyWith gives the new line, which takes the old one's place in the list.
struct ItemModel {
    qint64 id = 0;         // 0 for a line built on the form
    qint64 companyId = 0;  // 0 for a line built on the form
    qint64 invoiceId = 0;  // 0 for a line built on the form
    qint64 productId = 0;
    qint64 quantity = 0;
    double unitPrice = 0;
    QDateTime createdAt;
    QDateTime updatedAt;
    Product product;

    // Strict: "id", "company_id", "invoice_id", "product_id" and "quantity" must be whole JSON
    // numbers (a written 2.0 counts, a text does not); "unit_price" a number or a text holding
    // one; "created_at" and "updated_at" ISO-8601 texts; "product" an object. The first field
    // of another form throws AppError naming it. The product's image paths are resolved against
    // the API base address `apiBase`.
    static ItemModel fromJson(const QJsonObject& json, const QString& apiBase);

    // What a long list read repeats: the same product on many lines and the same time stamps.
    // A product object equal to one read before gives that product again, a time text equal to
    // the last one its time, so a list of thousands of invoices builds each only once.
    struct ReadMemo {
        explicit ReadMemo(QString base) : apiBase(std::move(base)) {}
        QString apiBase;  // what the products' image paths are resolved against
        QHash<qint64, QList<QPair<QJsonObject, Product>>> products;  // by the object's "id"
        QString lastTimeText;
        QDateTime lastTime;
    };
    static ItemModel fromJson(const QJsonObject& json, ReadMemo& memo);
    // The same rules for every field but "product" (left empty), over members already taken out
    // of the JSON; dates shared through `memo`.
    static ItemModel fromFields(const ItemFields& fields, ReadMemo& memo);

    // "id", "company_id", "invoice_id", "product_id", "quantity", "unit_price", "total",
    // "created_at", "updated_at", "product", in that order.
    OrderedJson::Object toJson() const;

    double total() const { return double(quantity) * unitPrice; }

    // The same line with another quantity and unit price.
    ItemModel copyWith(qint64 newQuantity, double newUnitPrice) const;

    bool operator==(const ItemModel&) const = default;
};

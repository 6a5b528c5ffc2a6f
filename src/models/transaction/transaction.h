#pragma once

#include "models/transaction/sale_status.h"
#include "models/transaction/transaction_item.h"
#include "models/transaction/transaction_line_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One recorded sale, as "/api/allTransaction" lists it, with its sold lines once they are
// joined to it. A changed sale is a new record (withItems).
struct Transaction {
    QString id;
    double totalAmount = 0;
    QString paymentMethod = QStringLiteral("—");
    QList<TransactionItem> items;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> productName;
    std::optional<QString> productImage;
    std::optional<int> totalQuantity;
    std::optional<QString> status;
    // The status read once from its text (statusOrDefault()).
    SaleStatus statusKind = SaleStatus::Success;
    std::optional<QString> cashierName;

    // Each field takes the first of its keys that holds a value that is not null. Lenient about
    // missing keys; strict about the types of the values found: the payment method, the dates,
    // the product name and image, the status and the cashier must be texts, the total quantity a
    // whole number and every element of "items" an object. Throws AppError on a wrong type.
    static Transaction fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // A copy with `lines` as its items; a non-empty list also sets the total quantity to the sum
    // of its quantities.
    Transaction withItems(const QList<TransactionItem>& lines) const;

    // The sale time: "created_at", else "updated_at", as written (a time with "Z" or an offset is
    // a UTC time). None when neither is given or the one given cannot be read; a "created_at"
    // that cannot be read does not fall back to "updated_at".
    std::optional<QDateTime> dateTime() const;

    // "TXN" and the id as a whole number, at least five digits: 7 gives TXN00007; an id that is
    // not a whole number gives TXN00000.
    static QString formatTransactionId(const QString& id);
    // "cash" gives "Cash", "TRANSFER" "Transfer"; empty and "—" stay as they are.
    QString paymentMethodLabel() const;
    // The status, "Success" when the sale carries none.
    QString statusOrDefault() const;
    // The total quantity when given, else the sum of the items' quantities.
    int displayTotalQuantity() const;
    // One row per item, in order, with the line total.
    QList<TransactionLineItem> displayLineItems() const;
    // The sum of the line totals.
    double subtotal() const;

    bool operator==(const Transaction&) const = default;
};

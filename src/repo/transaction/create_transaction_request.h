#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One sold line of a sale being recorded.
struct CreateTransactionItem {
    qint64 productId = 0;
    int quantity = 0;
    double unitPrice = 0.0;

    // {"product_id":…,"quantity":…,"unit_price":…}, keys in that order.
    QByteArray toJson() const;
};

// The body of POST "/api/createTransaction".
struct CreateTransactionRequest {
    double totalAmount = 0.0;
    QString paymentMethod;  // "cash", "pos" or "transfer"
    QList<CreateTransactionItem> items;

    // {"totalAmount":…,"paymentMethod":…,"items":[…]}. Amounts are written in their shortest exact
    // form and always with a fraction ("100.0"); ids and quantities as whole numbers.
    QByteArray toJson() const;

    // A real number as the server expects it: shortest round-trip form, "100.0" for a whole one.
    static QByteArray realText(double value);
};

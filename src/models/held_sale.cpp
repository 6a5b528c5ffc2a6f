/*
 * Parks a cart as a held sale and writes that sale as JSON. park stamps the id and the creation
 * time from the same moment and fixes the total through totalOf; toJson later writes that stored
 * total without summing again.
 */
#include "models/held_sale.h"

#include <QJsonArray>

HeldSale HeldSale::park(const QList<CartItem>& lines, const QDateTime& at) {
    HeldSale sale;
    sale.id = QString::number(at.toMSecsSinceEpoch());
    sale.createdAt = at;
    sale.items = lines;  // value copies: the cart's later changes do not reach them
    sale.totalPrice = totalOf(lines);
    return sale;
}

// Two units at 3.50 and one at 1.25 give 8.25; no lines give 0.
double HeldSale::totalOf(const QList<CartItem>& lines) {
    double total = 0.0;
    for (const CartItem& line : lines) total += line.product.unitPrice * line.quantity;
    return total;
}

QJsonObject HeldSale::toJson() const {
    QJsonArray lines;
    for (const CartItem& line : items) lines.append(line.toJson().toObject());
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("items"), lines},
                       {QStringLiteral("totalPrice"), totalPrice}};
}

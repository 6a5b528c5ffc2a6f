#pragma once

#include "models/cart_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// A cart parked for later. It holds its own copies of the lines, never the cart's.
struct HeldSale {
    QString id;  // milliseconds since the epoch at the moment of holding
    QDateTime createdAt;
    QList<CartItem> items;
    double totalPrice = 0.0;  // unit price times quantity, summed once when parked

    // A held sale of `lines` parked at `at` (local time).
    static HeldSale park(const QList<CartItem>& lines, const QDateTime& at);
    // The sum of unit price times quantity over the lines, in order.
    static double totalOf(const QList<CartItem>& lines);

    QJsonObject toJson() const;
};

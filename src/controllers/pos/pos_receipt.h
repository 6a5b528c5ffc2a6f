#pragma once

#include "models/cart_item.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What a receipt states about one recorded sale, noted when the sale was sent: its lines, the
// payment method, the paid total and the moment the sale was recorded.
struct PosReceipt {
    QDateTime time;  // local time
    QList<CartItem> lines;
    QString paymentMethod;  // "cash", "pos" or "transfer"
    double total = 0.0;

    // "Cash", "POS" or "Transfer" (the code itself for anything else).
    static QString methodLabel(const QString& code);
    // "₦1,234.50": "," groups and two decimals.
    static QString money(double amount);
};

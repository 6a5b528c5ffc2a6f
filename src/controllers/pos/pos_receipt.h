#pragma once

#include "models/cart_item.h"
#include "platform/receipt_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// What a receipt states about one recorded sale, noted when the sale was sent: its lines, the
// payment method, the paid total and the moment the sale was recorded. A sale whose outcome is
// unknown is remembered in the same form, with the moment it was sent.
struct PosReceipt {
    QDateTime time;  // local time
    QList<CartItem> lines;
    QString paymentMethod;  // "cash", "pos" or "transfer"
    double total = 0.0;

    // "₦1,234.50": "," groups and two decimals.
    static QString money(double amount);

    // The printed receipt: the date, the total and the closing line; no products, no payment
    // method.
    ReceiptDocument document() const;
    // The printed receipt as the bytes of a one-page PDF.
    QByteArray pdf() const;
    // The receipt as the text handed to the system's share facility.
    QString text() const;
    // Opens the system's print dialog for it; a failure is told.
    void print() const;
    // Hands its text to the system's share facility; a failure is told.
    void share() const;
};

#pragma once

#include <QString>

// One row of the sold lines table of the details dialog.
struct TransactionLineItem {
    QString name;
    int quantity = 0;
    double unitPrice = 0;
    double discount = 0;  // no discounts are recorded
    double lineTotal = 0;  // quantity times unit price

    bool operator==(const TransactionLineItem&) const = default;
};

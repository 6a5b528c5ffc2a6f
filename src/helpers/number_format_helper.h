#pragma once

#include <QString>
#include <QVariant>

// Money written in naira for cards, charts and receipts.
class NumberFormatHelper {
public:
    // The amount in a short form: "₦1.2m" from a million, "₦45.6k" from a thousand, otherwise
    // the whole naira with "," groups ("₦999" for 999.99: the fraction is cut, not rounded); a
    // negative amount gets "-" before the sign. Takes a number, or a text (or JSON value) that
    // reads as a decimal number with spaces around it allowed. Anything else, and a value that
    // is not finite, gives "----".
    static QString formatCompactMoney(const QVariant& value);
};

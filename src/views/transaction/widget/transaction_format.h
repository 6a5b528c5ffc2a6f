#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// How the history and the details dialog write amounts and times. Times are written with the
// clock fields they were read with (a UTC time shows UTC clock time); a missing time is "—".
namespace TransactionFormat {
// "₦" and the amount rounded to whole naira (halves away from zero) with "," groups: ₦1,000.
QString amount(double value);
// "₦ " and the amount with two decimals and "," groups: ₦ 1,234.50.
QString money(double value);
// "dd/MM/yyyy HH:mm".
QString dateTime(const std::optional<QDateTime>& time);
// "dd/MM/yyyy".
QString date(const std::optional<QDateTime>& time);
// "HH:mm", 24-hour clock.
QString time(const std::optional<QDateTime>& time);
// "1 Unit", "3 Units", "0 Units".
QString units(int quantity);
}  // namespace TransactionFormat

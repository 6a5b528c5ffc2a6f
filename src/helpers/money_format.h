#pragma once

#include <QString>

#include <optional>

// Amounts in naira, one function per written form. Values that are not finite are written as 0.
// Rounding goes half away from zero (999.995 gives 1,000.00).
namespace MoneyFormat {

// "₦1,000": whole naira with "," groups (lists and tables).
QString wholeGrouped(double amount);
// "₦124": whole naira without groups.
QString whole(double amount);
// "₦1,234.50": two decimals with "," groups (details, receipts).
QString grouped(double amount);
// "₦ 1,234.50": as `grouped`, with a space after the sign.
QString groupedSpaced(double amount);
// "₦1500.00": two decimals without groups.
QString plain(double amount);
// "₦ 1500.00": as `plain`, with a space after the sign.
QString plainSpaced(double amount);
// "₦ 1,234.50", and "-₦ 20.00" below zero: the currency form of the invoice pages, the minus
// before the sign.
QString currency(double amount);
// "1500.00": two decimals without sign or groups, as an amount field starts out.
QString decimal(double amount);

// The largest amount, either side of zero, that the forms above write exactly to the kobo. Past
// it a double no longer holds every kobo, and a till could not show the amount.
inline constexpr double kLargestAmount = 999'999'999'999.99;
// Whether `amount` is finite and at most kLargestAmount either side of zero.
bool isShowable(double amount);

// An amount typed by a person: "NGN", "₦", "," and surrounding spaces removed, then read as a
// decimal number. None when blank, unreadable, not finite or not showable.
std::optional<double> parseTyped(const QString& text);
// An amount typed on the invoice pages: only "₦" and "," removed (a currency code stays and makes
// the text unreadable), then read as a decimal number. None when blank, unreadable, not finite or
// not showable.
std::optional<double> parseNaira(const QString& text);

}  // namespace MoneyFormat

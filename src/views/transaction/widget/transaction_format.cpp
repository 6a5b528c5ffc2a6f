/*
 * Turns amounts, times and quantities into display strings by handing them to the shared money and
 * date helpers, so a change of notation there shows here too; only the unit count is worded here.
 */
#include "views/transaction/widget/transaction_format.h"

#include "helpers/date_format.h"
#include "helpers/money_format.h"

using namespace Qt::Literals::StringLiterals;

namespace TransactionFormat {
QString amount(double value) { return MoneyFormat::wholeGrouped(value); }
QString money(double value) { return MoneyFormat::groupedSpaced(value); }
QString dateTime(const std::optional<QDateTime>& time) { return DateFormat::dayMonthYearTime(time); }
QString date(const std::optional<QDateTime>& time) { return DateFormat::dayMonthYear(time); }
QString time(const std::optional<QDateTime>& time) { return DateFormat::clock(time); }

// Only exactly 1 takes the singular, so 0 and negative counts read as plural: -1 gives "-1 Units".
QString units(int quantity) { return QString::number(quantity) + (quantity == 1 ? u" Unit"_s : u" Units"_s); }
}  // namespace TransactionFormat

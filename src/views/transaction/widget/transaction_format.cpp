#include "views/transaction/widget/transaction_format.h"

#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString format(const std::optional<QDateTime>& time, const QString& pattern) {
    if (!time || !time->isValid()) return u"—"_s;
    return time->toString(pattern);
}
}  // namespace

namespace TransactionFormat {
QString amount(double value) {
    if (!std::isfinite(value)) value = 0;
    return u"₦"_s + english().toString(qlonglong(std::llround(value)));
}

QString money(double value) {
    if (!std::isfinite(value)) value = 0;
    // Rounded in cents first so that halves go away from zero, as in 999.995 -> 1,000.00.
    const qlonglong cents = std::llround(value * 100.0);
    const qlonglong whole = (cents < 0 ? -cents : cents) / 100;
    const int fraction = int((cents < 0 ? -cents : cents) % 100);
    return u"₦ "_s + (cents < 0 ? u"-"_s : QString()) + english().toString(whole) + u'.' +
           QString::number(fraction).rightJustified(2, u'0');
}

QString dateTime(const std::optional<QDateTime>& time) { return format(time, u"dd/MM/yyyy HH:mm"_s); }
QString date(const std::optional<QDateTime>& time) { return format(time, u"dd/MM/yyyy"_s); }
QString time(const std::optional<QDateTime>& time) { return format(time, u"HH:mm"_s); }

QString units(int quantity) { return QString::number(quantity) + (quantity == 1 ? u" Unit"_s : u" Units"_s); }
}  // namespace TransactionFormat

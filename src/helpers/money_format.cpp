#include "helpers/money_format.h"

#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

double orZero(double amount) { return std::isfinite(amount) ? amount : 0.0; }

// Below this many units, a double holds every whole number exactly and llround cannot overflow.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// Sign, whole part and two-digit fraction, rounded in kobo so that halves go away from zero.
QString twoDecimals(double amount, bool groups) {
    const double value = orZero(amount);
    if (std::fabs(value) * 100.0 >= kExactLimit) {
        // Such an amount has no kobo left to round (nor a qlonglong that holds them).
        return groups ? english().toString(value, 'f', 2) : QString::number(value, 'f', 2);
    }
    const qlonglong kobo = std::llround(value * 100.0);
    const qlonglong magnitude = kobo < 0 ? -kobo : kobo;
    const QString whole = groups ? english().toString(magnitude / 100) : QString::number(magnitude / 100);
    return (kobo < 0 ? u"-"_s : QString()) + whole + u'.' + QString::number(int(magnitude % 100)).rightJustified(2, u'0');
}

// Whole naira, halves away from zero.
QString wholeNaira(double amount, bool groups) {
    const double value = orZero(amount);
    if (std::fabs(value) >= kExactLimit)
        return groups ? english().toString(value, 'f', 0) : QString::number(value, 'f', 0);
    const qlonglong naira = std::llround(value);
    return groups ? english().toString(naira) : QString::number(naira);
}
}  // namespace

namespace MoneyFormat {

QString wholeGrouped(double amount) { return u"₦"_s + wholeNaira(amount, true); }

QString whole(double amount) { return u"₦"_s + wholeNaira(amount, false); }

QString grouped(double amount) { return u"₦"_s + twoDecimals(amount, true); }

QString groupedSpaced(double amount) { return u"₦ "_s + twoDecimals(amount, true); }

QString plain(double amount) { return u"₦"_s + twoDecimals(amount, false); }

QString plainSpaced(double amount) { return u"₦ "_s + twoDecimals(amount, false); }

QString currency(double amount) {
    const QString digits = twoDecimals(amount, true);
    return digits.startsWith(u'-') ? u"-₦ "_s + digits.mid(1) : u"₦ "_s + digits;
}

QString decimal(double amount) { return twoDecimals(amount, false); }

namespace {
std::optional<double> readDecimal(QString t) {
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !MoneyFormat::isShowable(value)) return std::nullopt;
    return value;
}
}  // namespace

bool isShowable(double amount) { return std::isfinite(amount) && std::fabs(amount) <= kLargestAmount; }

std::optional<double> parseTyped(const QString& text) {
    QString t = text.trimmed();
    t.remove(u"NGN"_s).remove(u"₦"_s).remove(u',');
    return readDecimal(t);
}

std::optional<double> parseNaira(const QString& text) {
    QString t = text;
    t.remove(u"₦"_s).remove(u',');
    return readDecimal(t);
}

}  // namespace MoneyFormat

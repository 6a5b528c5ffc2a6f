#include "helpers/number_format_helper.h"

#include <QJsonValue>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

const QString kNaira = QStringLiteral("\u20A6");
const QString kUnknown = QStringLiteral("----");

std::optional<double> asNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::QJsonValue) return asNumber(value.toJsonValue().toVariant());
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            bool ok = false;
            const double number = value.toString().trimmed().toDouble(&ok);
            if (!ok) return std::nullopt;
            return number;
        }
        default:
            // Nothing, flags and everything else have no number in their text.
            return std::nullopt;
    }
}

// `x` (not negative) in fixed point with one decimal, rounded from its exact binary value with
// halves going up: 1.25 gives "1.3", and 1.05 (stored a little above) gives "1.1".
QString oneDecimal(double x) {
    // With enough places (1100 covers the longest expansion of a double) the fixed-point text
    // is the exact value. Only the first two decimals decide the rounding: a second decimal of 5
    // means at least half, and a half rounds away from zero.
    std::array<char, 1500> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                       std::chars_format::fixed, 1100);
    const std::string digits(buffer.data(), written.ptr);
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, 1);
    if (digits[point + 2] >= '5') {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9') kept[size_t(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(i)];
    }
    kept.insert(kept.size() - 1, 1, '.');
    return QString::fromStdString(kept);
}

QString groupedWhole(double magnitude) {
    const QString plain = QString::number(std::trunc(magnitude), 'f', 0);
    QString grouped;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += plain.at(i);
    }
    return grouped;
}

}  // namespace

QString NumberFormatHelper::formatCompactMoney(const QVariant& value) {
    const std::optional<double> number = asNumber(value);
    if (!number || !std::isfinite(*number)) return kUnknown;
    const QString sign = *number < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(*number);
    if (magnitude >= 1000000.0)
        return sign + kNaira + oneDecimal(magnitude / 1000000.0) + QLatin1Char('m');
    if (magnitude >= 1000.0)
        return sign + kNaira + oneDecimal(magnitude / 1000.0) + QLatin1Char('k');
    return sign + kNaira + groupedWhole(magnitude);
}

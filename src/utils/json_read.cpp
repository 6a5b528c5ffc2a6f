/*
 * Converts loosely typed JSON values into texts, numbers, flags and times. Each reader looks at
 * the value's actual type first, then converts; the optional ones report an unusable value as
 * nothing, so callers can tell it from zero or an empty text. The text readers build on one
 * another: textForm handles containers and leaves scalars to text, and firstText combines
 * isPresent with text.
 */
#include "utils/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace JsonRead {

bool isPresent(const QJsonObject& object, const QString& key) {
    const auto it = object.constFind(key);
    return it != object.constEnd() && !it.value().isNull() && !it.value().isUndefined();
}

QString text(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            const double d = value.toDouble();
            // Below 2^53 whole doubles are exact and fit a qint64, so 5.0 reads "5". The bound
            // also keeps the cast defined; larger values and fractions take the shortest form
            // below.
            if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.007199254740992e15)
                return QString::number(qint64(d));
            return QString::number(d, 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
    }
}

QString textForm(const QJsonValue& value) {
    if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return text(value);
}

std::optional<QString> firstText(const QJsonObject& object, std::initializer_list<QString> keys) {
    for (const QString& key : keys) {
        // Present is enough, even if empty: with a = "" and b = "x", asking for a then b gives the
        // empty text.
        if (isPresent(object, key)) return text(object.value(key));
    }
    return std::nullopt;
}

std::optional<double> number(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        // The finite check also refuses texts such as "inf" that parse as a double.
        if (ok && std::isfinite(d)) return d;
    }
    return std::nullopt;
}

std::optional<qint64> integer(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.007199254740992e15)
            return qint64(d);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        // Parsed straight to qint64, not through a double, so long ids keep all their digits. The
        // text "12.0" is refused here, though the number 12.0 gives 12.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

bool flag(const QJsonValue& value) {
    if (value.isBool()) return value.toBool();
    // Not C truthiness: 2 and -1 are false.
    if (value.isDouble()) return value.toDouble() == 1.0;
    if (value.isString()) {
        const QString s = value.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true");
    }
    return false;
}

std::optional<QDateTime> dateTime(const QString& raw) {
    QString s = raw.trimmed();
    if (s.isEmpty()) return std::nullopt;
    // Index 10 is the place right after "yyyy-MM-dd", where ISO wants the "T".
    if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        // Microsecond fractions ("...:00.000000Z") are common on the server; keep milliseconds.
        static const QRegularExpression micro(QStringLiteral(R"(^(.*T\d\d:\d\d:\d\d\.\d{3})\d+(.*)$)"));
        // Tried when both ISO readings failed. Extra digits are dropped, not rounded: ".123987Z"
        // becomes ".123Z", with the zone kept by the second group.
        const auto m = micro.match(s);
        if (m.hasMatch()) dt = QDateTime::fromString(m.captured(1) + m.captured(2), Qt::ISODateWithMs);
    }
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        // The length check stops a good date followed by unreadable text from passing as midnight.
        if (d.isValid() && s.size() == 10) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

std::optional<QDateTime> dateTime(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    return dateTime(value.toString());
}

}  // namespace JsonRead

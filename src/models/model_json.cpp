/*
 * Gives the model readers their shared rules for taking typed values out of JSON objects and for
 * converting dates and decimals to and from text. The object readers look up one key and report a
 * wrong type through wrongType; they differ in whether a missing or null value throws, gives a
 * default or gives none. Date texts go through isoDateTime, which tries fastIso first and leaves
 * other forms to JsonRead. isoText writes dates in forms that fastIso reads back.
 */
#include "models/model_json.h"

#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace ModelJson {

namespace {
// From 2^53 on, a double no longer holds every whole number: 2^53 + 1 rounds to 2^53. The
// comparison with this limit is therefore strict.
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

[[noreturn]] void wrongType(QLatin1StringView key, QLatin1StringView record, QLatin1StringView expected) {
    throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a %2 is not %3")
                       .arg(key, record, expected));
}

// Reads `count` decimal digits at `pos`; -1 when one of them is not a digit.
int digits(QStringView s, qsizetype pos, int count) {
    // Also the bounds check for fastIso: a successful read proves the text reaches at least to
    // `pos + count`.
    if (pos + count > s.size()) return -1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[pos + i].unicode();
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The common server forms, read without QDateTime::fromString (which is slow for long lists).
// Returns false when the text is of another form; `out` is then left alone.
bool fastIso(QStringView s, std::optional<QDateTime>& out) {
    const int year = digits(s, 0, 4);
    // The length is tested before the separators are indexed, so the order of these conditions
    // matters.
    if (year < 0 || s.size() < 10 || s[4] != u'-' || s[7] != u'-') return false;
    const int month = digits(s, 5, 2);
    const int day = digits(s, 8, 2);
    const QDate date(year, month, day);
    // An impossible day such as 30 February is not rejected for good here; isoDateTime hands it on
    // to the general reader.
    if (month < 0 || day < 0 || !date.isValid()) return false;
    if (s.size() == 10) {
        // A bare date becomes midnight in local time.
        out = QDateTime(date, QTime(0, 0));
        return true;
    }
    const char16_t sep = s[10].unicode();
    if (sep != u'T' && sep != u't' && sep != u' ') return false;
    const int hour = digits(s, 11, 2);
    const int minute = digits(s, 14, 2);
    // Sixteen characters cover "2024-03-01T10:05", the shortest form with a time. Position 16 is
    // then the end, the seconds or the zone.
    if (hour < 0 || minute < 0 || s.size() < 16 || s[13] != u':') return false;
    qsizetype pos = 16;
    int second = 0;
    int msec = 0;
    if (pos < s.size() && s[pos] == u':') {
        second = digits(s, pos + 1, 2);
        if (second < 0) return false;
        pos += 3;
        if (pos < s.size() && (s[pos] == u'.' || s[pos] == u',')) {
            ++pos;
            int scale = 100;
            const qsizetype start = pos;
            while (pos < s.size() && s[pos].isDigit()) {
                // Each digit adds a tenth of the weight before it: ".5" gives 500, and ".1234567"
                // gives 100 + 20 + 3 = 123. After the third digit the scale is 0, so further
                // digits are consumed but dropped without rounding.
                msec += scale * (s[pos].unicode() - u'0');
                scale /= 10;
                ++pos;
            }
            // A separator with no digit after it, as in "10:05:30.", is not a fraction.
            if (pos == start) return false;
        }
    }
    const QTime time(hour, minute, second, msec);
    if (!time.isValid()) return false;
    if (pos == s.size()) {
        // With no zone written, the time is taken as local.
        out = QDateTime(date, time);
        return true;
    }
    const char16_t zone = s[pos].unicode();
    if ((zone == u'Z' || zone == u'z') && pos + 1 == s.size()) {
        out = QDateTime(date, time, Qt::UTC);
        return true;
    }
    if (zone != u'+' && zone != u'-') return false;
    const int oh = digits(s, pos + 1, 2);
    if (oh < 0) return false;
    qsizetype rest = pos + 3;
    int om = 0;
    // The colon is optional and so are the minutes: "+02", "+0230" and "+02:30" are all read.
    if (rest < s.size() && s[rest] == u':') ++rest;
    if (rest < s.size()) {
        om = digits(s, rest, 2);
        if (om < 0 || rest + 2 != s.size()) return false;
    }
    // The sign covers hours and minutes together: "-05:30" gives -(18000 + 1800) = -19800 seconds.
    const int offset = (oh * 3600 + om * 60) * (zone == u'-' ? -1 : 1);
    // A zero offset is stored as UTC, so "+00:00" and "Z" give the same kind of date-time.
    out = offset == 0 ? QDateTime(date, time, Qt::UTC) : QDateTime(date, time, Qt::OffsetFromUTC, offset);
    return true;
}
}  // namespace

bool isWholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return false;
    const double d = value.toDouble();
    // 2.0 passes and 2.5 does not. The bound also keeps the callers' cast to qint64 exact.
    return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < kMaxExactInteger;
}

std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (isWholeNumber(value)) return qint64(value.toDouble());
    if (!value.isString()) return std::nullopt;
    bool ok = false;
    // A text is parsed as an integer directly, so it may go beyond 2^53, but "2.0" gives none
    // although the number 2.0 gives 2.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString requireText(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isString()) return v.toString();
    // Missing or null gives an empty text; only a value of another type throws.
    if (v.isNull() || v.isUndefined()) return {};
    wrongType(key, record, QLatin1StringView("a text"));
}

qint64 requireWholeNumber(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    // Unlike requireText, this throws for a missing or null value as well, since neither is a
    // number.
    if (!isWholeNumber(v)) wrongType(key, record, QLatin1StringView("a whole number"));
    return qint64(v.toDouble());
}

qint64 wholeNumberOrZero(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isNull() || v.isUndefined()) return 0;
    if (!isWholeNumber(v)) wrongType(key, record, QLatin1StringView("a whole number"));
    return qint64(v.toDouble());
}

double numberOrZero(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isNull() || v.isUndefined()) return 0.0;
    // Numbers written as texts are refused here, so "5" throws while 5 is read.
    if (!v.isDouble() || !std::isfinite(v.toDouble())) wrongType(key, record, QLatin1StringView("a number"));
    return v.toDouble();
}

QJsonObject objectOrEmpty(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isNull() || v.isUndefined()) return {};
    if (!v.isObject()) wrongType(key, record, QLatin1StringView("an object"));
    return v.toObject();
}

QList<QJsonObject> objectList(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isNull() || v.isUndefined()) return {};
    if (!v.isArray()) wrongType(key, record, QLatin1StringView("a list"));
    const QJsonArray items = v.toArray();
    QList<QJsonObject> out;
    out.reserve(items.size());
    for (const QJsonValue& item : items) {
        // One element of another type, null included, fails the whole list; nothing is skipped.
        if (!item.isObject()) wrongType(key, record, QLatin1StringView("a list of objects"));
        out.append(item.toObject());
    }
    return out;
}

QString textFormOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback) {
    const QJsonValue v = object.value(key);
    // The fallback stands in only for a missing or null value; an empty text is kept as it is.
    if (v.isNull() || v.isUndefined()) return fallback;
    return JsonRead::textForm(v);
}

std::optional<QString> optionalText(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    // None keeps a missing text apart from an empty one, which requireText does not.
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    if (!v.isString()) wrongType(key, record, QLatin1StringView("a text"));
    return v.toString();
}

std::optional<qint64> optionalWholeNumber(const QJsonObject& object, QLatin1StringView key,
                                          QLatin1StringView record) {
    const QJsonValue v = object.value(key);
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    if (!isWholeNumber(v)) wrongType(key, record, QLatin1StringView("a whole number"));
    return qint64(v.toDouble());
}

std::optional<QDateTime> optionalDateText(const QJsonObject& object, QLatin1StringView key,
                                          QLatin1StringView record) {
    // A value that is not a text throws, but a text that is no readable date gives none.
    const auto text = optionalText(object, key, record);
    if (!text) return std::nullopt;
    auto parsed = isoDateTime(*text);
    if (parsed && !parsed->isValid()) return std::nullopt;
    return parsed;
}

std::optional<QDateTime> isoDateTime(QStringView raw) {
    // fastIso works with fixed positions and must end exactly at the last character, so outer
    // spaces have to go first.
    const QStringView s = raw.trimmed();
    if (s.isEmpty()) return std::nullopt;
    std::optional<QDateTime> out;
    if (fastIso(s, out)) return out;
    return JsonRead::dateTime(s.toString());
}

QString isoText(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return {};
    // Local times are written without a zone and read back as local. Others are moved to UTC:
    // 12:00 at +02:00 becomes "10:00:00.000Z".
    if (dateTime.timeSpec() == Qt::LocalTime)
        return dateTime.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    return dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString decimalText(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    // Writes the fewest digits that read back as the same double, without an exponent below 1e21.
    QString s = std::fabs(value) < 1e21 ? QString::number(value, 'f', QLocale::FloatingPointShortest)
                                        : QString::number(value, 'g', QLocale::FloatingPointShortest);
    bool whole = true;
    for (const QChar c : s) {
        if (!c.isDigit() && c != u'-') {
            whole = false;
            break;
        }
    }
    // Marks whole values as decimals: 5 becomes "5.0" and -3 becomes "-3.0". A text with a point
    // or an exponent, such as "1e+21", is left alone.
    if (whole) s += QLatin1String(".0");
    return s;
}

}  // namespace ModelJson

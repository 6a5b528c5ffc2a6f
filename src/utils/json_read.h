#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Lenient readers for server JSON: numbers may come as numbers or texts, flags as booleans,
// 1, "1" or "true". Nothing here throws.
namespace JsonRead {

// A key is present when it exists with a value that is not null.
bool isPresent(const QJsonObject& object, const QString& key);
// A value is absent when it is null or missing.
inline bool isAbsent(const QJsonValue& value) { return value.isNull() || value.isUndefined(); }

// The plain text form: texts as they are, whole numbers without a fraction, other numbers in
// shortest decimal form, booleans as "true"/"false"; empty for null, undefined, arrays and objects.
QString text(const QJsonValue& value);

// As `text`, but lists and objects are written as compact JSON text.
QString textForm(const QJsonValue& value);

// The text form of the first present key among `keys`; nothing when none is present.
std::optional<QString> firstText(const QJsonObject& object, std::initializer_list<QString> keys);

// A number given as a number or as a text holding a decimal number (surrounding spaces allowed).
std::optional<double> number(const QJsonValue& value);
// A whole number given as an integral number or as a text holding one.
std::optional<qint64> integer(const QJsonValue& value);

// true, 1 and the texts "1" and "true" (any case) are true; everything else is false.
bool flag(const QJsonValue& value);

// An ISO-8601 date or date-time ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss[.zzz][Z|±hh:mm]"; a space
// may stand for the "T"). Nothing when empty or unreadable.
std::optional<QDateTime> dateTime(const QJsonValue& value);
std::optional<QDateTime> dateTime(const QString& text);

}  // namespace JsonRead

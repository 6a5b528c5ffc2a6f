#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>

// Readers and writers shared by the catalogue records. Lenient readers never throw; the strict
// ones (require...) throw AppError naming the key when a value has the wrong type.
namespace ModelJson {

// A JSON number with a whole value (the JSON reader keeps no difference between 5 and 5.0).
bool isWholeNumber(const QJsonValue& value);

// A whole number from its text form: 7, "7" and "+7" give 7; a text holds an optional sign and
// decimal digits only ("7.0", "1e3", "7.5", "x"), and null and missing give none.
std::optional<qint64> wholeNumber(const QJsonValue& value);

// Strict text: null or missing give the empty text, a text is returned, anything else throws.
QString requireText(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
// Strict whole number: anything but a whole JSON number throws.
qint64 requireWholeNumber(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
// Strict optional values: null or missing give none; a value of another type throws.
std::optional<QString> optionalText(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
std::optional<qint64> optionalWholeNumber(const QJsonObject& object, QLatin1StringView key,
                                          QLatin1StringView record);
// A date-time written as a text: null or missing give none, as does a text that does not read
// as a date (isoDateTime); a value that is not a text throws.
std::optional<QDateTime> optionalDateText(const QJsonObject& object, QLatin1StringView key,
                                          QLatin1StringView record);

// Strict readers that take null or a missing key as the type's empty value (0, an empty object,
// an empty list) and throw AppError naming the key for a value of another type.
// A whole JSON number (15 or 15.0); anything else but null throws.
qint64 wholeNumberOrZero(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
// Any JSON number, whole or not.
double numberOrZero(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
QJsonObject objectOrEmpty(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);
// A list whose every item is an object.
QList<QJsonObject> objectList(const QJsonObject& object, QLatin1StringView key, QLatin1StringView record);

// The text form of any value (JsonRead::textForm); null or a missing key give `fallback`.
QString textFormOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback);

// ISO-8601 date or date-time ("2026-01-03", "2026-01-03T09:15:00.000000Z", a space for the "T",
// "+01:00" offsets). The zone written in the text is kept: no zone gives local time.
std::optional<QDateTime> isoDateTime(QStringView text);

// A date-time as ISO-8601 with milliseconds, "Z" for UTC; local times carry no zone.
QString isoText(const QDateTime& dateTime);

// Shortest decimal text that reads back as the same number, ".0" after whole numbers (12.0).
QString decimalText(double value);

}  // namespace ModelJson

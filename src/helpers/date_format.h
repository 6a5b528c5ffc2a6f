#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates and times as pages write them, one function per form. Times keep the clock fields they
// were read with (a UTC time shows UTC clock time); a missing or invalid time is "—".
namespace DateFormat {

QString dayMonthYear(const std::optional<QDateTime>& time);      // "dd/MM/yyyy"
QString dayMonthYearTime(const std::optional<QDateTime>& time);  // "dd/MM/yyyy HH:mm"
QString monthDayYear(const std::optional<QDateTime>& time);      // "MM/dd/yyyy"
QString monthDayYear(const QDate& day);                          // "MM/dd/yyyy"; "—" when invalid
QString dayMonthShortYear(const std::optional<QDateTime>& time); // "dd/MM/yy"
QString clock(const std::optional<QDateTime>& time);             // "HH:mm", 24-hour
QString isoDay(const QDate& day);                                // "yyyy-MM-dd"; "—" when invalid

}  // namespace DateFormat

#include "helpers/date_format.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString format(const std::optional<QDateTime>& time, const QString& pattern) {
    if (!time || !time->isValid()) return u"—"_s;
    return time->toString(pattern);
}
}  // namespace

namespace DateFormat {

QString dayMonthYear(const std::optional<QDateTime>& time) { return format(time, u"dd/MM/yyyy"_s); }
QString dayMonthYearTime(const std::optional<QDateTime>& time) { return format(time, u"dd/MM/yyyy HH:mm"_s); }
QString monthDayYear(const std::optional<QDateTime>& time) { return format(time, u"MM/dd/yyyy"_s); }
// A calendar day is written as it is, without a time of day and so without the time zone.
QString monthDayYear(const QDate& day) {
    return day.isValid() ? day.toString(u"MM/dd/yyyy"_s) : u"—"_s;
}
QString dayMonthShortYear(const std::optional<QDateTime>& time) { return format(time, u"dd/MM/yy"_s); }
QString clock(const std::optional<QDateTime>& time) { return format(time, u"HH:mm"_s); }
QString isoDay(const QDate& day) { return day.isValid() ? day.toString(u"yyyy-MM-dd"_s) : u"—"_s; }

}  // namespace DateFormat

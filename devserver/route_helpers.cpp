/*
 * Puts the bearer-token lookup in front of handlers and converts values between requests, state
 * and answers. A handler wrapped by signedIn runs with a user that was found, so it needs no null
 * check; the other functions keep no state of their own.
 */
#include "route_helpers.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace DevRoutes {

DevServer::Handler signedIn(SignedInHandler handler) {
    return [handler = std::move(handler)](const DevRequest& r, DemoState& s) {
        DemoUser* user = s.userFor(r);
        if (!user) return DevResponse::unauthorized();
        return handler(r, s, *user);
    };
}

DevResponse invalidData(const QJsonObject& errors) {
    return DevResponse::json(
        422, QJsonObject{{u"message"_s, u"The given data was invalid."_s}, {u"errors"_s, errors}});
}

QString stamp(const QDateTime& at) { return at.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"_s); }

QString nowStamp() { return stamp(QDateTime::currentDateTimeUtc()); }

QString money(double amount) { return QString::number(amount, 'f', 2); }

bool looksLikeEmail(const QString& text) {
    static const QRegularExpression re(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    return re.match(text).hasMatch();
}

std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // 2^63 is exact as a double but one more than qint64 holds, so the upper test is >= while the
    // lower one lets -2^63 through.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -kLimit || d >= kLimit) return std::nullopt;
    return qint64(d);
}

QString safeFileName(const QString& name, const QString& fallback) {
    static const QRegularExpression unsafe(u"[^A-Za-z0-9._-]"_s);
    QString out = name.section(u'/', -1).section(u'\\', -1);
    out.replace(unsafe, u"_"_s);
    while (out.startsWith(u'.')) out.remove(0, 1);
    // Traced: "a/..b c.png" becomes "..b c.png", then "..b_c.png", then "b_c.png".
    return out.isEmpty() ? fallback : out.left(80);
}

}  // namespace DevRoutes

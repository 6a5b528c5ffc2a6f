/*
 * Fetches the business's users and prepares them for display. fetchUsers handles the session and
 * the statuses, then passes the decoded body, the signed-in id and the current UTC time to
 * readUsers. That function and relativeTime take the clock as a parameter, so their results do not
 * depend on when they run.
 */
#include "repo/users/users_repository.h"

#include "helpers/date_format.h"
#include "repo/api_call.h"
#include "repo/users/users_answer.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {
// A bare array is taken first, then "data", then "users"; a "data" that is not an array does not
// stop the search.
std::optional<QJsonArray> userList(const QJsonDocument& body) {
    if (body.isArray()) return body.array();
    if (!body.isObject()) return std::nullopt;
    const QJsonObject object = body.object();
    if (object.value("data"_L1).isArray()) return object.value("data"_L1).toArray();
    if (object.value("users"_L1).isArray()) return object.value("users"_L1).toArray();
    return std::nullopt;
}
}  // namespace

QCoro::Task<QList<AppUser>> UsersRepository::fetchUsers() const {
    const QString token = ApiCall::requireToken();
    // Read before the await, together with the token, so both come from the session that sends the
    // request.
    const std::optional<QString> signedInId = ApiCall::sessionUserId();
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::get(u"/api/allUsers"_s).sending(ApiHeaders::acceptOnly()).token(token));
    UsersAnswer::requireAnswer(response);
    if (response.status == 200)
        co_return readUsers(ApiCall::decode(response), signedInId, QDateTime::currentDateTimeUtc());
    if (response.status == 401) throw AppError(UsersAnswer::kUnauthorized);
    throw AppError(UsersAnswer::parseError(response));
}

QList<AppUser> UsersRepository::readUsers(const QJsonDocument& body,
                                          const std::optional<QString>& signedInId,
                                          const QDateTime& now) {
    const auto list = userList(body);
    if (!list) throw AppError(u"Unexpected response format: "_s + UsersAnswer::written(body));
    QList<AppUser> users;
    users.reserve(list->size());
    for (const QJsonValue& entry : *list) {
        // Entries that are not objects are skipped, so the result can be shorter than the server's
        // list.
        if (!entry.isObject()) continue;
        AppUser user = AppUser::fromJson(entry.toObject());
        const std::optional<QDateTime> last = user.updatedAt ? user.updatedAt : user.joindate;
        user.lastActive = last ? relativeTime(*last, now) : u"-"_s;
        // With signed-in id "3", user "5" marked "Active" becomes "Inactive", while "Suspended" in
        // any case stays. Without a signed-in id the statuses stay as read.
        if (signedInId && user.id != *signedInId &&
            user.status.compare("suspended"_L1, Qt::CaseInsensitive) != 0)
            user.status = u"Inactive"_s;
        users.append(std::move(user));
    }
    return users;
}

QString UsersRepository::relativeTime(const QDateTime& time, const QDateTime& now) {
    // Each division drops the remainder: 5400 seconds is 90 minutes, shown as "1 hour(s) ago". A
    // time later than `now` gives a negative count and so "Just now".
    const qint64 seconds = time.msecsTo(now) / 1000;
    if (seconds < 60) return u"Just now"_s;
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QString::number(minutes) + u" min ago"_s;
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + u" hour(s) ago"_s;
    const qint64 days = hours / 24;
    if (days < 7) return QString::number(days) + u" day(s) ago"_s;
    // 34 days is still "4 week(s) ago"; from 35 days on the date is shown.
    if (days / 7 < 5) return QString::number(days / 7) + u" week(s) ago"_s;
    return DateFormat::monthDayYear(time);
}

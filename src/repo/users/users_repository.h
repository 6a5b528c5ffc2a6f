#pragma once

#include "models/app_user.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>

#include <QCoroTask>
#include <QObject>

#include <optional>

// The business's users: GET "/api/allUsers".
class UsersRepository : public QObject {
    Q_OBJECT
public:
    explicit UsersRepository(QObject* parent = nullptr) : QObject(parent) {}

    // The users as the list shows them (see readUsers). AppError with the server's message,
    // "Unauthorized. Please log in again." on 401, or the transport's own text.
    QCoro::Task<QList<AppUser>> fetchUsers() const;

    // The users of a 200 answer: the body itself when it is a list, else its "data" list, else
    // its "users" list; AppError("Unexpected response format: ...") otherwise. Each user's last
    // activity becomes the relative time of its last update (or of joining; "-" without
    // either), and when `signedInId` is known, every other user who is not suspended is listed
    // "Inactive".
    static QList<AppUser> readUsers(const QJsonDocument& body,
                                    const std::optional<QString>& signedInId, const QDateTime& now);

    // "Just now", "5 min ago", "3 hour(s) ago", "2 day(s) ago", "4 week(s) ago", then the date
    // as MM/DD/YYYY in the time's own calendar.
    static QString relativeTime(const QDateTime& time, const QDateTime& now);
};

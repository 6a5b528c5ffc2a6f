#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

// Changes the signed-in user's password: PUT "/api/updatePassword". The three texts are sent
// exactly as typed; sign-in sends passwords untouched, so the new one must be stored the same way.
class ChangePasswordRepository {
public:
    // Completes on 200 or 201. Fails with "User not authenticated" (nothing sent), "Unauthorized.
    // Please log in again." on 401 (the session is left alone), the message of _parseError for any
    // other status, or the transport's failure.
    QCoro::Task<void> updatePassword(QString currentPassword, QString newPassword,
                                     QString confirmPassword) const;

    // A refused answer's message: its "message" (when not null), else the first message of the
    // first field of "errors", else the body as received; "Failed to change password" for a body
    // that is not JSON.
    static QString _parseError(const QByteArray& body);
};

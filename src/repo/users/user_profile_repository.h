#pragma once

#include "models/app_user.h"
#include "platform/http_client.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

// The signed-in user's own record: GET "/api/userdetails" and the multipart POST
// "/api/updateUser". 200 and 201 are success.
class UserProfileRepository {
public:
    // The user of the answer's "user" object. Fails with "User not authenticated" (nothing sent),
    // "Unexpected response format: " and the answer when it holds no "user" object, the message
    // of _parseError for any other status, or the transport's failure.
    QCoro::Task<AppUser> fetchUserProfile() const;
    // The same call, giving the user object as the server wrote it (so that a caller can tell
    // what the answer left out).
    QCoro::Task<QJsonObject> fetchUserRecord() const;

    // Sends "fullName", "email", "phoneNumber" and "_method" ("POST"), and the file at
    // `imagePath` as "profile_pic" (named `imageName`, else its own name) when the path is not
    // blank; a picked file that can no longer be read fails before anything is sent. The user of
    // the answer's "user" (else "data"."user"). Any other status fails with "Update failed
    // (<status>): " and the message of _parseError.
    QCoro::Task<AppUser> updateUserProfile(QString fullName, QString email, QString phoneNumber,
                                           std::optional<QString> imagePath,
                                           std::optional<QString> imageName) const;
    QCoro::Task<QJsonObject> updateUserRecord(QString fullName, QString email, QString phoneNumber,
                                              std::optional<QString> imagePath,
                                              std::optional<QString> imageName) const;

    // A refused answer's "message", else its "error", else the first message of its "errors",
    // else "Something went wrong"; a blank text never counts.
    static QString _parseError(const ApiResponse& response);

    static inline const QString kPhotoUnreadable =
        QStringLiteral("The chosen photo can no longer be read. Please choose it again.");
};

#pragma once

#include "models/business_profile.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

// Writes the business profile: a multipart POST "/api/updateUser" with the business name,
// e-mail, category and phone number, and the photo when one was picked on this machine.
class BusinessProfileEditRepository {
public:
    // The profile the answer holds. Fails with "User not authenticated" (nothing sent), with a
    // sentence when the photo can no longer be read (nothing sent), with the refused answer's
    // message, "Unexpected response format" for a success without a user record, or the
    // transport's failure. 200 and 201 are success.
    // `photoFile` is a local file picked by the user; none keeps the current photo.
    QCoro::Task<BusinessProfile> updateBusinessProfile(QString businessCategory,
                                                       QString businessEmail, QString businessName,
                                                       std::optional<QString> photoFile,
                                                       QString phoneNumber) const;

    // A refused answer's message: like the read's, but a "message" holding a duplicate-entry
    // database error is put in plain words, and "businessEmail" speaks first among "errors".
    static QString _parseError(const QByteArray& body);

    static inline const QString kPhotoUnreadable =
        QStringLiteral("The chosen photo can no longer be read. Please choose it again.");
};

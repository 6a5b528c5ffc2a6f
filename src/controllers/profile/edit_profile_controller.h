#pragma once

#include "controllers/settings/save_words.h"
#include "controllers/write_doubt.h"
#include "models/app_user.h"
#include "repo/users/user_profile_repository.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class AuthService;

// The edit form of the signed-in user's own profile: the photo picked for it and the save that
// sends the name, e-mail, phone number and photo, writes the answer into the stored session user
// and gives the updated user to the page that opened the form. One save at a time.
class EditProfileController : public QObject {
    Q_OBJECT
public:
    explicit EditProfileController(const AppUser& user, QObject* parent = nullptr);

    const AppUser& user() const { return m_user; }
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& pickedPath() const { return m_pickedPath; }
    const std::optional<QString>& pickedName() const { return m_pickedName; }
    bool hasPickedPhoto() const { return m_pickedPath && !m_pickedPath->trimmed().isEmpty(); }

    // Opens the file dialog for one "png", "jpg" or "jpeg" file and keeps the choice; a cancel
    // changes nothing, a failing dialog is told in an "Image Picker Error" snackbar.
    QCoro::Task<void> pickImage();

    // Checks and sends the trimmed texts. The updated user when the server accepted them (already
    // stored in the session); none when a check failed, the save failed (both told in a
    // snackbar) or a save was running. After a save whose answer was lost, the profile is read
    // first: when it holds what this save would send already, nothing is sent, it is told so,
    // and the user read is the result.
    QCoro::Task<std::optional<AppUser>> submit(QString fullName, QString email,
                                               QString phoneNumber);

    // What a save writes into the stored session user: the answer's values, else the submitted
    // ones; the answer's id, role and picture only when it sent them.
    static QJsonObject storedAfterSave(const std::optional<QJsonObject>& stored,
                                       const QJsonObject& answer, const QString& fullName,
                                       const QString& email, const QString& phoneNumber);
    // The user the page shows after a save: `shown` with the same values.
    static AppUser editedUser(const AppUser& shown, const QJsonObject& answer,
                              const QString& fullName, const QString& email,
                              const QString& phoneNumber);

    UserProfileRepository repository;

Q_SIGNALS:
    void savingChanged(bool saving);
    void photoChanged();

private:
    void setSaving(bool saving);
    static void showError(const QString& title, const QString& message);

    AppUser m_user;
    bool m_saving = false;
    // A save whose answer was lost; the photo it carried and the picture the user had before it
    // (a changed picture tells that the photo was stored) are what its check compares.
    WriteDoubt m_doubt;
    std::optional<QString> m_uncertainPhoto;
    std::optional<QString> m_pictureBefore;
    SaveWords m_words{{QStringLiteral("your profile"), QStringLiteral("profile change"),
                       QStringLiteral("Save Changes")}};
    std::optional<QString> m_pickedPath;
    std::optional<QString> m_pickedName;
    QPointer<AuthService> m_auth;
};

#include "controllers/profile/edit_profile_controller.h"

#include "controllers/profile/own_profile_controller.h"
#include "controllers/read_back_step.h"
#include "models/model_json.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "services/auth_service.h"
#include "utils/error_text.h"
#include "utils/json_read.h"

#include <QFileInfo>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

EditProfileController::EditProfileController(const AppUser& user, QObject* parent)
    : QObject(parent), m_user(user), m_auth(AuthService::findOrRegister()) {}

void EditProfileController::setSaving(bool saving) {
    m_saving = saving;
    Q_EMIT savingChanged(saving);
}

void EditProfileController::showError(const QString& title, const QString& message) {
    UserNotices::tell(NoticeLook::failed, title, message);
}

QCoro::Task<void> EditProfileController::pickImage() {
    QPointer<EditProfileController> self(this);
    FileOpenChoice choice;
    choice.title = u"Profile Photo"_s;
    choice.extensions = {u"png"_s, u"jpg"_s, u"jpeg"_s};
    choice.filterLabel = u"Images"_s;
    try {
        const QStringList chosen = co_await UserQuestions::get().pickFilesToOpen(choice);
        if (!self || chosen.isEmpty()) co_return;
        m_pickedPath = chosen.first();
        m_pickedName = QFileInfo(chosen.first()).fileName();
        Q_EMIT photoChanged();
    } catch (const std::exception& e) {
        if (self) showError(u"Image Picker Error"_s, QString::fromUtf8(e.what()));
    }
}

QCoro::Task<std::optional<AppUser>> EditProfileController::submit(QString fullName, QString email,
                                                                  QString phoneNumber) {
    if (m_saving) co_return std::nullopt;
    fullName = fullName.trimmed();
    email = email.trimmed();
    phoneNumber = phoneNumber.trimmed();
    if (fullName.isEmpty()) {
        showError(u"Error"_s, u"Full name is required"_s);
        co_return std::nullopt;
    }
    if (!m_auth || !m_auth->token()) {
        showError(u"Error"_s, u"User not authenticated"_s);
        co_return std::nullopt;
    }
    QPointer<EditProfileController> self(this);
    QPointer<AuthService> auth(m_auth);
    // Arguments are made before the await: the compiler we build with destroys temporaries of a
    // conditional expression inside a co_await twice.
    std::optional<QString> photo;
    if (hasPickedPhoto()) photo = m_pickedPath;
    const std::optional<QString> photoName = m_pickedName;
    setSaving(true);
    // The words are taken now: the form may be gone by the time they are told. A save that was
    // not stored is told below, under "Update failed".
    ReadBackStep::Tells tells = m_words.tells({NoticeLook::savedBrief, u"Success"_s, {}},
                                              {NoticeLook::failed, u"Error"_s, {}});
    tells.notStored = {};
    // Until its outcome is told: leaving the page meanwhile asks first.
    ReadBackStep press({.kind = WritesOnTheirWay::Kind::Profile,
                        .owner = this,
                        .told = {u"your profile"_s, u"saved"_s},
                        .fromPage = true,
                        .doubt = &m_doubt},
                       std::move(tells));
    // After a save whose answer was lost, the profile as the server holds it decides whether
    // this one goes.
    std::optional<QJsonObject> read;
    const std::optional<QString> uncertainPhoto = m_uncertainPhoto;
    const std::optional<QString> pictureBefore = m_pictureBefore;
    const ReadBackStep::Reading<QJsonObject> reading{
        .read = [this] { return repository.fetchUserRecord(); },
        .isDone =
            [&](const QJsonObject& record) {
                const AppUser held = AppUser::fromJson(record);
                // The photo of this save is there when it is the one the lost save carried and
                // the picture changed since.
                const bool photoThere =
                    !photo || (photo == uncertainPhoto && held.image != pictureBefore);
                return photoThere && held.fullName.trimmed() == fullName &&
                       held.email.trimmed() == email && held.phoneNumber.trimmed() == phoneNumber;
            },
        .show = [&read](const QJsonObject& record) { read = record; }};
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return std::nullopt;
    if (found == ReadBackStep::Found::NotRead) {
        setSaving(false);
        co_return std::nullopt;
    }
    if (found == ReadBackStep::Found::Done) {
        // The earlier save was stored: the form closes with the user as the server holds it.
        if (auth)
            OwnProfileController::storeSessionUser(
                *auth,
                storedAfterSave(auth->getCurrentUser(), *read, fullName, email, phoneNumber));
        setSaving(false);
        co_return editedUser(m_user, *read, fullName, email, phoneNumber);
    }
    const std::optional<QString> pictureNow = m_user.image;
    const auto written = co_await press.run(
        repository.updateUserRecord(fullName, email, phoneNumber, photo, photoName));
    if (written.outcome.isStored()) {
        const QJsonObject& answer = *written.value;
        // The stored user is brought up to date even when the form was closed meanwhile.
        if (auth)
            OwnProfileController::storeSessionUser(
                *auth,
                storedAfterSave(auth->getCurrentUser(), answer, fullName, email, phoneNumber));
        if (!self) co_return std::nullopt;
        const AppUser edited = editedUser(m_user, answer, fullName, email, phoneNumber);
        setSaving(false);
        co_return edited;
    }
    if (!self) co_return std::nullopt;
    m_uncertainPhoto = photo;
    m_pictureBefore = pictureNow;
    if (!written.outcome.isUnknown()) showError(u"Update failed"_s, written.outcome.reason());
    setSaving(false);
    co_return std::nullopt;
}

QJsonObject EditProfileController::storedAfterSave(const std::optional<QJsonObject>& stored,
                                                   const QJsonObject& answer,
                                                   const QString& fullName, const QString& email,
                                                   const QString& phoneNumber) {
    const AppUser u = AppUser::fromJson(answer);
    QJsonObject map = stored.value_or(QJsonObject());
    if (!u.id.isEmpty()) map.insert("id"_L1, u.id);
    map.insert("fullName"_L1, u.fullName.isEmpty() ? fullName : u.fullName);
    map.insert("email"_L1, u.email.isEmpty() ? email : u.email);
    const bool phoneSent =
        JsonRead::firstText(answer, {u"phoneNumber"_s, u"phone"_s, u"phone_number"_s}).has_value();
    map.insert("phoneNumber"_L1, phoneSent ? u.phoneNumber : phoneNumber);
    if (const auto role = AppUser::roleIn(answer); role && !role->trimmed().isEmpty())
        map.insert("role"_L1, *role);
    if (u.image && !u.image->trimmed().isEmpty()) {
        map.insert("profile_pic"_L1, *u.image);
        map.insert("profileImageUrl"_L1, *u.image);
    }
    map.insert("updated_at"_L1, ModelJson::isoText(QDateTime::currentDateTime()));
    return map;
}

AppUser EditProfileController::editedUser(const AppUser& shown, const QJsonObject& answer,
                                          const QString& fullName, const QString& email,
                                          const QString& phoneNumber) {
    const AppUser u = AppUser::fromJson(answer);
    AppUser::Changes c;
    c.fullName = u.fullName.isEmpty() ? fullName : u.fullName;
    c.email = u.email.isEmpty() ? email : u.email;
    const bool phoneSent =
        JsonRead::firstText(answer, {u"phoneNumber"_s, u"phone"_s, u"phone_number"_s}).has_value();
    c.phoneNumber = phoneSent ? u.phoneNumber : phoneNumber;
    if (const auto role = AppUser::roleIn(answer); role && !role->trimmed().isEmpty())
        c.role = *role;
    if (u.image && !u.image->trimmed().isEmpty()) c.image = u.image;
    if (u.joindate) c.joindate = u.joindate;
    if (u.updatedAt) c.updatedAt = u.updatedAt;
    // The shown "last active" label is the returned user's own; without one the profile works it
    // out afresh (OwnProfileController::_ensureLastActive).
    c.lastActive = u.lastActive.value_or(QString());
    AppUser edited = shown.copyWith(c);
    if (!u.id.isEmpty()) edited.id = u.id;
    return edited;
}

#pragma once

#include "controllers/load_state.h"
#include "controllers/settings/save_words.h"
#include "controllers/write_doubt.h"
#include "models/business_profile.h"
#include "platform/controller.h"
#include "repo/settings/business_profile_edit_repository.h"
#include "repo/settings/business_profile_repository.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

// The tabs of the settings page, in the order of its tab row.
enum class SettingsTab {
    businessProfile,
    productCategory,
    timezoneCurrency,
    changePassword,
    inventoryThreshold
};

// The settings page's selected tab and the business profile that its first tab shows and its edit
// screens change. Registered permanently by the first settings page or edit screen; it reads the
// profile when registered, again at every sign-in, and drops what it holds of a session that
// ended, so another business never sees this one's profile. The selected tab stays for the run
// and goes back to the first at every sign-in.
class SettingsController : public Controller {
    Q_OBJECT
public:
    explicit SettingsController(QObject* parent = nullptr);

    // The registered controller, or a new one registered permanently (which reads the profile).
    static SettingsController* findOrRegister();

    // The tabs with their labels, in row order.
    static QList<SettingsTab> tabs();
    static QString label(SettingsTab tab);

    void onInit() override;

    SettingsTab selectedTab() const { return m_selectedTab; }
    const BusinessProfile& profile() const { return m_profile; }
    // Where the last read or save of the profile stands; a failure's message is errorMessage.
    LoadState profileState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    const QString& errorMessage() const { return m_errorMessage; }

    void setTab(SettingsTab tab);

    // Reads the profile. Never fails: a failure is kept in errorMessage and the profile stays.
    QCoro::Task<void> fetchBusinessProfile();
    // Sends the profile (and the photo file, when given) and reads it back; true when it was
    // sent. A failure is kept in errorMessage and then thrown on for the caller to show.
    // A save whose answer was lost is no failure of the profile: the profile is read again to
    // show what the server holds, and the save's own words are thrown for the caller to tell.
    // After such a save the profile is read first: when it holds what this save would send
    // already, nothing is sent, it is told so, and the result is false.
    QCoro::Task<bool> updateBusinessProfile(QString businessCategory, QString businessEmail,
                                            QString businessName, std::optional<QString> photoFile,
                                            QString phoneNumber);

    // What the edit-business screen holds when "Save Changes" is pressed.
    struct EditedProfile {
        QString businessName;
        QString businessEmail;
        QString phoneNumber;
        std::optional<QString> category;
        std::optional<QString> photoFile;  // a file picked on the screen
    };
    // The categories the edit screens offer, in order.
    static const QStringList& businessCategories();
    // Not empty, with an "@" and a "." anywhere.
    static bool _validEmail(const QString& text);
    // The checks of the screen's input, in order; the first that fails is told, and the result
    // is false.
    static bool checkEdit(const EditedProfile& edited);
    // The screen's "Save Changes": checks the input, sends it and tells the outcome ("Business
    // profile updated" only while `screen` is still open). True when the screen is done with it:
    // saved, or found saved already.
    QCoro::Task<bool> submitEdit(EditedProfile edited, QPointer<QObject> screen);
    // The file dialog for the business's photo (one "jpg", "jpeg" or "png"): its path, trimmed,
    // or none when cancelled; a dialog that fails is told in a "Profile Photo" snackbar.
    static QCoro::Task<std::optional<QString>> pickPhoto();

    BusinessProfileRepository profileRepository;
    BusinessProfileEditRepository editRepository;

Q_SIGNALS:
    void selectedTabChanged(SettingsTab tab);
    // profile, profileState or errorMessage changed (profile also when read again unchanged).
    void profileChanged();

private:
    void setState(LoadState state);
    void forgetSession();
    // After a save whose answer was lost: the profile as the server holds it, whatever became of
    // the save.
    QCoro::Task<void> showAfterUnknownSave();
    static void tellEditFailure(const QString& message);

    SettingsTab m_selectedTab = SettingsTab::businessProfile;
    BusinessProfile m_profile = BusinessProfile::initial();
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    // Bumped when another company signs in: answers asked for before are dropped.
    quint64 m_session = 0;
    // A save whose answer was lost; the photo it carried and the picture the profile had before
    // it (a changed picture tells that the photo was stored) are what its check compares.
    WriteDoubt m_doubt;
    SaveWords m_words{{QStringLiteral("the business profile"),
                       QStringLiteral("business profile change"), QStringLiteral("Save Changes")}};
    std::optional<QString> m_uncertainPhoto;
    std::optional<QString> m_pictureBefore;
};

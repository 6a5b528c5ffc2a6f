#pragma once

#include "controllers/load_state.h"
#include "controllers/settings/save_check.h"
#include "models/business_profile.h"
#include "platform/controller.h"
#include "repo/settings/business_profile_edit_repository.h"
#include "repo/settings/business_profile_repository.h"

#include <QList>
#include <QString>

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
    // After a save whose answer was lost, the profile is read first: when it holds what this
    // save would send already, nothing is sent, it is told so, and the result is false.
    QCoro::Task<bool> updateBusinessProfile(QString businessCategory, QString businessEmail,
                                            QString businessName, std::optional<QString> photoFile,
                                            QString phoneNumber);

    BusinessProfileRepository profileRepository;
    BusinessProfileEditRepository editRepository;

Q_SIGNALS:
    void selectedTabChanged(SettingsTab tab);
    // profile, profileState or errorMessage changed (profile also when read again unchanged).
    void profileChanged();

private:
    void setState(LoadState state);
    void forgetSession();

    SettingsTab m_selectedTab = SettingsTab::businessProfile;
    BusinessProfile m_profile = BusinessProfile::initial();
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    // Bumped when another company signs in: answers asked for before are dropped.
    quint64 m_session = 0;
    // A save whose answer was lost, and the photo it carried with the picture the profile had
    // before it (a changed picture tells that the photo was stored).
    SaveCheck m_check{{QStringLiteral("the business profile"),
                       QStringLiteral("business profile change"), QStringLiteral("Save Changes")}};
    std::optional<QString> m_uncertainPhoto;
    std::optional<QString> m_pictureBefore;
};

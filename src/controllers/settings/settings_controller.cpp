#include "controllers/settings/settings_controller.h"

#include "controllers/leave_guard.h"
#include "platform/registry.h"
#include "services/session_events.h"
#include "utils/error_text.h"

#include <QPointer>

SettingsController::SettingsController(QObject* parent) : Controller(parent) {
    // The profile is the business's: it is dropped and read again only when another company
    // signs in (and an answer asked for by the earlier one is dropped then).
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this, [this](bool otherCompany) {
        // Every sign-in starts the page at its first tab: the tab chosen last belongs to the
        // earlier session.
        setTab(tabs().first());
        if (!otherCompany) {
            // A read or save of the earlier session never ends here (its answer is dropped).
            if (m_isLoading) setLoading(false);
            return;
        }
        forgetSession();
        fetchBusinessProfile();
    });
}

SettingsController* SettingsController::findOrRegister() {
    return Registry::instance().findOrPut<SettingsController>(
        [] { return new SettingsController(); }, Registry::Lifetime::Permanent);
}

QList<SettingsTab> SettingsController::tabs() {
    return {SettingsTab::businessProfile, SettingsTab::productCategory,
            SettingsTab::timezoneCurrency, SettingsTab::changePassword,
            SettingsTab::inventoryThreshold};
}

QString SettingsController::label(SettingsTab tab) {
    switch (tab) {
        case SettingsTab::businessProfile:
            return QStringLiteral("Business Profile");
        case SettingsTab::productCategory:
            return QStringLiteral("Product Category");
        case SettingsTab::timezoneCurrency:
            return QStringLiteral("Timezone & Currency Setup");
        case SettingsTab::changePassword:
            return QStringLiteral("Change Password");
        case SettingsTab::inventoryThreshold:
            break;
    }
    return QStringLiteral("Inventory Threshold");
}

void SettingsController::onInit() {
    fetchBusinessProfile();
}

void SettingsController::setTab(SettingsTab tab) {
    if (tab == m_selectedTab) return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged(tab);
}

void SettingsController::setLoading(bool loading) {
    m_isLoading = loading;
    Q_EMIT profileChanged();
}

void SettingsController::forgetSession() {
    ++m_session;
    m_profile = BusinessProfile::initial();
    m_errorMessage.clear();
    m_isLoading = false;
    Q_EMIT profileChanged();
}

QCoro::Task<void> SettingsController::fetchBusinessProfile() {
    QPointer<SettingsController> self(this);
    const quint64 session = m_session;
    m_errorMessage.clear();
    setLoading(true);
    try {
        const BusinessProfile read = co_await profileRepository.fetchBusinessProfile();
        if (!self || self->m_session != session) co_return;
        m_profile = read;
    } catch (const std::exception& e) {
        if (!self || self->m_session != session) co_return;
        m_errorMessage = ErrorText::of(e);
    }
    setLoading(false);
}

QCoro::Task<void> SettingsController::updateBusinessProfile(QString businessCategory,
                                                            QString businessEmail,
                                                            QString businessName,
                                                            std::optional<QString> photoFile,
                                                            QString phoneNumber) {
    QPointer<SettingsController> self(this);
    const quint64 session = m_session;
    m_errorMessage.clear();
    setLoading(true);
    // Until its outcome is told: leaving the page meanwhile asks first.
    const LeaveGuard::FormWrite writing(MoneyWrites::Kind::Settings, this);
    try {
        co_await editRepository.updateBusinessProfile(businessCategory, businessEmail, businessName,
                                                      photoFile, phoneNumber);
        const BusinessProfile read = co_await profileRepository.fetchBusinessProfile();
        if (self && self->m_session == session) {
            m_profile = read;
            setLoading(false);
        }
    } catch (const std::exception& e) {
        if (self && self->m_session == session) {
            m_errorMessage = ErrorText::of(e);
            setLoading(false);
        }
        throw;
    }
}

#include "controllers/settings/settings_controller.h"

#include "controllers/write_step.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "repo/network_failure.h"
#include "services/session_events.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QPointer>

#include <exception>

namespace {
// Awaits `write`, keeping its failure for the caller to hand on unchanged.
template <class T>
QCoro::Task<T> keepingFailure(QCoro::Task<T> write, std::exception_ptr& failure) {
    try {
        co_return co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
        throw;
    }
}
}  // namespace

SettingsController::SettingsController(QObject* parent) : Controller(parent) {
    // The profile is the business's: it is dropped and read again only when another company
    // signs in (and an answer asked for by the earlier one is dropped then).
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this, [this](bool otherCompany) {
        // Every sign-in starts the page at its first tab: the tab chosen last belongs to the
        // earlier session.
        setTab(tabs().first());
        if (!otherCompany) {
            // A read or save of the earlier session never ends here (its answer is dropped).
            if (isLoading()) setState(LoadState::Idle);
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

void SettingsController::setState(LoadState state) {
    m_state = state;
    Q_EMIT profileChanged();
}

void SettingsController::forgetSession() {
    ++m_session;
    m_check.forget();
    m_profile = BusinessProfile::initial();
    m_errorMessage.clear();
    m_state = LoadState::Idle;
    Q_EMIT profileChanged();
}

QCoro::Task<void> SettingsController::fetchBusinessProfile() {
    QPointer<SettingsController> self(this);
    const quint64 session = m_session;
    m_errorMessage.clear();
    setState(LoadState::Loading);
    try {
        const BusinessProfile read = co_await profileRepository.fetchBusinessProfile();
        if (!self || self->m_session != session) co_return;
        m_profile = read;
    } catch (const std::exception& e) {
        if (!self || self->m_session != session) co_return;
        m_errorMessage = ErrorText::of(e);
        setState(LoadState::Failed);
        co_return;
    }
    setState(LoadState::Ready);
}

QCoro::Task<bool> SettingsController::updateBusinessProfile(QString businessCategory,
                                                            QString businessEmail,
                                                            QString businessName,
                                                            std::optional<QString> photoFile,
                                                            QString phoneNumber) {
    QPointer<SettingsController> self(this);
    const quint64 session = m_session;
    m_errorMessage.clear();
    setState(LoadState::Loading);
    const auto failWith = [this, &self, session](const QString& message) {
        if (self && self->m_session == session) {
            m_errorMessage = message;
            setState(LoadState::Failed);
        }
    };
    if (m_check.isPending()) {
        // The last save may have been stored: the profile as the server holds it decides
        // whether this one goes.
        std::optional<BusinessProfile> read;
        try {
            read = co_await profileRepository.fetchBusinessProfile();
        } catch (const std::exception& e) {
            qDebug("business profile not read again: %s", qPrintable(ErrorText::of(e)));
        }
        if (!self || self->m_session != session) co_return false;
        if (!read) {
            failWith(m_check.notReadText());
            throw AppError(m_check.notReadText());
        }
        m_check.forget();
        m_profile = *read;
        // The photo of this save is there when it is the one the lost save carried and the
        // picture changed since.
        const bool photoThere = !photoFile || (photoFile == m_uncertainPhoto &&
                                               read->profileImageUrl != m_pictureBefore);
        if (photoThere && read->businessName.trimmed() == businessName.trimmed() &&
            read->businessEmail.trimmed() == businessEmail.trimmed().toLower() &&
            read->businessCategory.trimmed() == businessCategory.trimmed() &&
            read->phoneNumber.trimmed() == phoneNumber.trimmed()) {
            setState(LoadState::Ready);
            // In the look of the form's own "Business profile updated".
            UserNotices::tell(NoticeLook::savedRoundBrief, QStringLiteral("Success"),
                              m_check.storedText());
            co_return false;
        }
        setState(LoadState::Loading);
    }
    const std::optional<QString> pictureBefore = m_profile.profileImageUrl;
    // Until its outcome is told: leaving the page meanwhile asks first.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Settings,
                    .owner = this,
                    .told = {u"the business profile"_s, u"saved"_s},
                    .fromPage = true});
    std::exception_ptr failure;
    const auto written = co_await step.run(
        keepingFailure(editRepository.updateBusinessProfile(businessCategory, businessEmail,
                                                            businessName, photoFile, phoneNumber),
                       failure));
    if (self && self->m_session == session) {
        m_check.settle(written.outcome);
        m_uncertainPhoto = photoFile;
        m_pictureBefore = pictureBefore;
    }
    if (written.outcome.isUnknown()) {
        // Told in the words of this form: the next press checks before anything goes again.
        failWith(m_check.unknownText());
        throw NetworkFailure(HttpClient::Transport::OutcomeUnknown, m_check.unknownText());
    }
    if (!written.outcome.isStored()) {
        failWith(written.outcome.reason());
        std::rethrow_exception(failure);
    }
    try {
        const BusinessProfile read = co_await profileRepository.fetchBusinessProfile();
        if (self && self->m_session == session) {
            m_profile = read;
            setState(LoadState::Ready);
        }
    } catch (const std::exception& e) {
        failWith(ErrorText::of(e));
        throw;
    }
    co_return true;
}

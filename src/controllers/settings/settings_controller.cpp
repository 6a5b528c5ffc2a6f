#include "controllers/settings/settings_controller.h"

#include "controllers/write_step.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/network_failure.h"
#include "services/session_events.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QFileInfo>
#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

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
    m_doubt.forgetAll();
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
    // The words are taken now: the controller may be gone by the time they are told.
    const QString unknownText = m_words.unknownText();
    const QString notReadText = m_words.notReadText();
    m_errorMessage.clear();
    setState(LoadState::Loading);
    const auto failWith = [this, &self, session](const QString& message) {
        if (self && self->m_session == session) {
            m_errorMessage = message;
            setState(LoadState::Failed);
        }
    };
    // After a save whose answer was lost, the profile as the server holds it decides whether
    // this one goes.
    std::optional<BusinessProfile> read;
    const std::optional<QString> uncertainPhoto = m_uncertainPhoto;
    const std::optional<QString> pictureBefore = m_pictureBefore;
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const std::function<QCoro::Task<WriteDoubt::Found>()> check =
        [&]() -> QCoro::Task<WriteDoubt::Found> {
        try {
            read = co_await profileRepository.fetchBusinessProfile();
        } catch (const std::exception& e) {
            qDebug("business profile not read again: %s", qPrintable(ErrorText::of(e)));
            co_return WriteDoubt::Found::NotRead;
        }
        // The photo of this save is there when it is the one the lost save carried and the
        // picture changed since.
        const bool photoThere =
            !photoFile || (photoFile == uncertainPhoto && read->profileImageUrl != pictureBefore);
        const bool there = photoThere && read->businessName.trimmed() == businessName.trimmed() &&
                           read->businessEmail.trimmed() == businessEmail.trimmed().toLower() &&
                           read->businessCategory.trimmed() == businessCategory.trimmed() &&
                           read->phoneNumber.trimmed() == phoneNumber.trimmed();
        co_return there ? WriteDoubt::Found::Done : WriteDoubt::Found::NotDone;
    };
    const QString key;
    const WriteDoubt::Found found = co_await m_doubt.check(key, check);
    if (!self || self->m_session != session) co_return false;
    if (found == WriteDoubt::Found::NotRead) {
        failWith(notReadText);
        throw AppError(notReadText);
    }
    if (read) m_profile = *read;
    if (found == WriteDoubt::Found::Done) {
        setState(LoadState::Ready);
        // In the look of the form's own "Business profile updated".
        UserNotices::tell(NoticeLook::savedRoundBrief, QStringLiteral("Success"),
                          m_words.storedText());
        co_return false;
    }
    const std::optional<QString> pictureNow = m_profile.profileImageUrl;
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
    const bool current = self && self->m_session == session;
    if (current) {
        m_doubt.settle(written.outcome);
        m_uncertainPhoto = photoFile;
        m_pictureBefore = pictureNow;
    }
    if (written.outcome.isUnknown()) {
        // No read failed: the profile is read again to show what the server holds, and the
        // save is told in its own words by the caller, once.
        if (current) showAfterUnknownSave();
        throw NetworkFailure(HttpClient::Transport::OutcomeUnknown, unknownText);
    }
    if (!written.outcome.isStored()) {
        failWith(written.outcome.reason());
        std::rethrow_exception(failure);
    }
    try {
        const BusinessProfile fresh = co_await profileRepository.fetchBusinessProfile();
        if (self && self->m_session == session) {
            m_profile = fresh;
            setState(LoadState::Ready);
        }
    } catch (const std::exception& e) {
        failWith(ErrorText::of(e));
        throw;
    }
    co_return true;
}

QCoro::Task<void> SettingsController::showAfterUnknownSave() {
    co_await fetchBusinessProfile();
}

const QStringList& SettingsController::businessCategories() {
    static const QStringList all{u"Retail"_s,      u"Food & Drinks"_s, u"Fashion"_s, u"Pharmacy"_s,
                                 u"Electronics"_s, u"Services"_s,      u"Other"_s};
    return all;
}

bool SettingsController::_validEmail(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t.contains(u'@') && t.contains(u'.');
}

void SettingsController::tellEditFailure(const QString& message) {
    UserNotices::tell(NoticeLook::failedRound, u"Error"_s, message);
}

bool SettingsController::checkEdit(const EditedProfile& edited) {
    if (edited.businessName.trimmed().isEmpty()) {
        tellEditFailure(u"Business name is required"_s);
        return false;
    }
    if (!_validEmail(edited.businessEmail)) {
        tellEditFailure(u"Enter a valid business email"_s);
        return false;
    }
    if (edited.category.value_or(QString()).trimmed().isEmpty()) {
        tellEditFailure(u"Please choose a business category"_s);
        return false;
    }
    // Only a photo picked on the screen is sent. One that went away since is not silently
    // dropped.
    if (edited.photoFile && !QFileInfo(*edited.photoFile).isReadable()) {
        tellEditFailure(BusinessProfileEditRepository::kPhotoUnreadable);
        return false;
    }
    return true;
}

QCoro::Task<bool> SettingsController::submitEdit(EditedProfile edited, QPointer<QObject> screen) {
    if (!checkEdit(edited)) co_return false;
    const QString name = edited.businessName.trimmed();
    const QString email = edited.businessEmail.trimmed();
    const QString phone = edited.phoneNumber.trimmed();
    const QString category = edited.category.value_or(QString()).trimmed();
    try {
        const bool sent =
            co_await updateBusinessProfile(category, email, name, edited.photoFile, phone);
        // Saved (or found saved already, which was told): the screen is done with it.
        if (sent && screen)
            UserNotices::tell(NoticeLook::savedRoundBrief, u"Success"_s,
                              u"Business profile updated"_s);
        co_return true;
    } catch (const std::exception& e) {
        tellEditFailure(ErrorText::of(e));
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> SettingsController::pickPhoto() {
    FileOpenChoice choice;
    choice.title = u"Profile Photo"_s;
    choice.extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s};
    choice.filterLabel = u"Images"_s;
    try {
        const QStringList chosen = co_await UserQuestions::get().pickFilesToOpen(choice);
        if (chosen.isEmpty() || chosen.first().trimmed().isEmpty()) co_return std::nullopt;
        co_return chosen.first().trimmed();
    } catch (const std::exception& e) {
        UserNotices::tell(NoticeLook::plain, u"Profile Photo"_s,
                          u"Could not pick image: "_s + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

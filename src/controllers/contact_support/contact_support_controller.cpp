/*
 * Feeds the support pages with a phone number, an e-mail address, a fixed FAQ and two placeholder
 * policy texts. onInit starts a coroutine that reads the system settings, turns two of their
 * values into text and stores them through setContacts, which signals the pages. The e-mail tap
 * then works on that stored address: it builds a draft to it, or shows a notice when there is
 * none. The FAQ and the policy texts are built in and need no load.
 */
#include "controllers/contact_support/contact_support_controller.h"

#include "platform/desktop_services.h"
#include "platform/mail_draft.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "repo/systemsettings/systems_setting_repo.h"
#include "utils/json_read.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {
// Placeholder wording until the service publishes its documents.
const QString kPlaceholder =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
    u"labore et "
    "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi "
    "ut aliquip ex "
    "ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum "
    "dolore eu fugiat "
    "nulla pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia "
    "deserunt mollit "
    "anim id est laborum."_s;
}  // namespace

ContactSupportController::ContactSupportController(QObject* parent)
    : Controller(parent), m_faqs(builtInFaqs()) {
    // The QPointer turns null if the registry's repository is destroyed before this controller,
    // which loadSupportContacts checks for.
    m_settingsRepo = Registry::instance().findOrPut<SystemsSettingRepo>(
        [] { return new SystemsSettingRepo; }, Registry::Lifetime::RouteScoped);
}

ContactSupportController* ContactSupportController::findOrRegister() {
    return Registry::instance().findOrPut<ContactSupportController>(
        [] { return new ContactSupportController; }, Registry::Lifetime::RouteScoped);
}

// The first item starts open and the others closed, the same one-open state that openOnly keeps
// afterwards.
QList<FaqItem> ContactSupportController::builtInFaqs() {
    return {
        {u"How do I track my refund?"_s,
         u"After processing, you'll get an email with refund details. Track status in My Orders → "
         u"Refunds. Refunds "
         "take 5–7 business days, depending on your bank. Contact support if it takes longer."_s,
         true},
        {u"What payment methods are accepted?"_s,
         u"We accept bank transfer, debit/credit cards, and other supported gateways depending on your region."_s,
         false},
        {u"How can I track my order?"_s,
         u"Go to My Orders, select the order, then view delivery status and tracking updates."_s,
         false},
        {u"How long does shipping take?"_s,
         u"Standard delivery typically takes 2–5 business days. Remote areas may take longer."_s,
         false},
        {u"Can I change my order after it has been placed?"_s,
         u"You can change or cancel within a short window after placing the order. If it’s already "
         u"processed, "
         "changes may not be possible."_s,
         false},
    };
}

void ContactSupportController::onInit() {
    loadSupportContacts();
}

QString ContactSupportController::contactText(const QJsonValue& value) {
    // A key missing from the settings arrives as undefined. Like a null, it gives an empty string,
    // which loadSupportContacts replaces with kNotAvailable.
    if (value.isNull() || value.isUndefined()) return {};
    return JsonRead::textForm(value).trimmed();
}

QCoro::Task<void> ContactSupportController::loadSupportContacts() {
    // The page may close while the settings are on their way. The guard lets the coroutine notice
    // this and stop before it touches a destroyed object.
    QPointer<ContactSupportController> self(this);
    setLoading(true);
    QString phone;
    QString email;
    try {
        QPointer<SystemsSettingRepo> repo = m_settingsRepo;
        // With no living registered repository the load makes its own, owned by this controller.
        if (!repo) repo = new SystemsSettingRepo(this);
        const QJsonObject settings = co_await repo->fetchSystemSettings();
        phone = contactText(settings.value("supportphonenumber"_L1));
        email = contactText(settings.value("supportemail"_L1));
    } catch (const std::exception&) {
        // Whatever went wrong, the pages say the contacts are not available.
    }
    if (!self) co_return;
    // Each contact falls back separately: a phone number without an e-mail address shows the
    // number beside kNotAvailable. After a failed read both strings are still empty, so both fall
    // back. The contacts are set before loading ends, so a listener to loadingChanged finds them
    // in place.
    setContacts(phone.isEmpty() ? kNotAvailable : phone, email.isEmpty() ? kNotAvailable : email);
    setLoading(false);
}

void ContactSupportController::setLoading(bool loading) {
    m_isLoading = loading;
    Q_EMIT loadingChanged();
    Q_EMIT changed();
}

void ContactSupportController::setContacts(const QString& phone, const QString& email) {
    m_supportPhone = phone;
    m_supportEmail = email;
    Q_EMIT contactsChanged();
    Q_EMIT changed();
}

void ContactSupportController::openOnly(int index) {
    for (qsizetype i = 0; i < m_faqs.size(); ++i) {
        const FaqItem& old = m_faqs.at(i);
        // The open flag comes from comparing positions: with five items, index 2 opens the third,
        // while -1 or 5 matches none and closes them all.
        m_faqs[i] = FaqItem{old.question, old.answer, i == index};
        Q_EMIT faqsChanged();
    }
    Q_EMIT faqsChanged();
    Q_EMIT changed();
}

PolicyDoc ContactSupportController::privacyPolicyDummy() const {
    return {u"Ovra Privacy Policy"_s, kPlaceholder + kPlaceholder + kPlaceholder};
}

TermsDoc ContactSupportController::TermsConditiondummy() const {
    return {u"Ovra Terms & Conditions"_s, kPlaceholder + kPlaceholder + kPlaceholder};
}

void ContactSupportController::callTapped() const {
    // Calls are not placed from here; the tap is only acknowledged.
    UserNotices::tell(NoticeLook::plainAtBottom, QString(), u"Call action tapped"_s);
}

void ContactSupportController::openEmailDraft() const {
    // The neutral notices of these pages, at the bottom of the window.
    const auto bottomError = [](const QString& message) {
        UserNotices::tell(NoticeLook::mutedAtBottom, u"Error"_s, message);
    };
    const QString address = m_supportEmail.trimmed();
    // The address is empty until the first load ends, and kNotAvailable after a load that found
    // none. Neither may become a mail recipient.
    if (address.isEmpty() || address == kNotAvailable) {
        bottomError(u"Support email not available"_s);
        return;
    }
    const QUrl link = MailDraft::link(address, u"Support Request"_s, u"Hello Ovra Support,"_s);
    if (!DesktopServices::get().openMail(link)) bottomError(u"Could not open email app"_s);
}

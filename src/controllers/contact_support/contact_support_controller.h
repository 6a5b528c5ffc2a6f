#pragma once

#include "models/faq_item.h"
#include "models/policy_doc.h"
#include "models/terms_doc.h"
#include "platform/controller.h"
#include "repo/systemsettings/systems_setting_repo.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

// What the support pages show: the support phone number and e-mail address that the service
// publishes (loaded once, when the controller starts), the FAQ with its one open answer, and the
// privacy policy and the terms. It belongs to the support page that registered it and goes with
// that page, so the next visit loads the contacts again.
//
// Observable: every state change emits its own signal and then `changed()`.
class ContactSupportController : public Controller {
    Q_OBJECT
public:
    static inline const QString kNotAvailable = QStringLiteral("Not available");

    // Uses the registered settings repository, or registers one for the current page.
    explicit ContactSupportController(QObject* parent = nullptr);

    // The registered controller (made now when it was registered lazily), or a new one
    // registered for the current page.
    static ContactSupportController* findOrRegister();

    // Starts the contact load without waiting for it.
    void onInit() override;

    // Reads the system settings into the two contacts: each the trimmed text form of its value,
    // or "Not available" when that is empty or the read failed in any way. Never throws.
    QCoro::Task<void> loadSupportContacts();

    // Opens the item at `index` and closes every other one; an index outside the list closes
    // them all.
    void openOnly(int index);

    QString supportPhone() const { return m_supportPhone; }
    QString supportEmail() const { return m_supportEmail; }
    bool isLoading() const { return m_isLoading; }
    const QList<FaqItem>& faqs() const { return m_faqs; }
    SystemsSettingRepo* settingsRepo() const { return m_settingsRepo; }

    // The tap on the phone number: no call is placed, the tap is only acknowledged ("Call action
    // tapped").
    void callTapped() const;
    // The tap on the e-mail address: a draft to it (trimmed) in the mail program. Without an
    // address it says "Support email not available"; when no mail program takes the link,
    // "Could not open email app".
    void openEmailDraft() const;

    PolicyDoc privacyPolicyDummy() const;
    TermsDoc TermsConditiondummy() const;

    static QList<FaqItem> builtInFaqs();
    // A published contact as shown: its text form, trimmed; empty when missing or null.
    static QString contactText(const QJsonValue& value);

Q_SIGNALS:
    void contactsChanged();  // supportPhone or supportEmail
    void loadingChanged();
    void faqsChanged();
    void changed();

private:
    void setLoading(bool loading);
    void setContacts(const QString& phone, const QString& email);

    QPointer<SystemsSettingRepo> m_settingsRepo;
    QString m_supportPhone;
    QString m_supportEmail;
    bool m_isLoading = false;
    QList<FaqItem> m_faqs;
};

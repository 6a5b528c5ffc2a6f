#pragma once

#include "views/contact_support/widgets/support_kit.h"

#include <QPointer>
#include <QWidget>

class ContactSupportController;
class ProgressCircle;
class QLabel;

// The card of the call-us and e-mail-us pages: the support picture, "Need help?", the page's
// words and the contact in bold brand blue. The phone number shows "Not available" until it is
// known. The e-mail address shows a turning circle while the contacts load. A tap on the contact
// (or on the circle) is the controller's: the phone number only acknowledges it, the address
// opens an e-mail draft to support in the mail program.
class ContactCard : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Call, Email };

    ContactCard(ContactSupportController* controller, Kind kind, SupportKit::Variant variant,
                QWidget* parent = nullptr);

    QLabel* contactLabel() const { return m_contact; }
    ProgressCircle* progress() const { return m_progress; }
    // The page's words under "Need help?" for a page and variant.
    static QString message(Kind kind, SupportKit::Variant variant);
    static QString prompt(SupportKit::Variant variant);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QPointer<ContactSupportController> m_controller;
    Kind m_kind;
    QLabel* m_contact = nullptr;
    ProgressCircle* m_progress = nullptr;
};

#pragma once

#include "controllers/contact_support/contact_support_controller.h"
#include "views/contact_support/widgets/contact_card.h"
#include "views/contact_support/widgets/support_kit.h"

#include <QPointer>
#include <QWidget>

class MainPageFrame;

// What the call-us and e-mail-us layouts share: the support controller (the registered one, or
// one registered for this page, which loads the contacts) and the contact card. Desktop: the
// drawer, the header, "Contact Support › Call Us" (or "Email") and the card, at most 980 wide,
// filling the rest of the height. Tablet: a bar titled "Call Us" or "Email" with the drawer, the
// same path line and the card centred (at most 820 on windows from 900 wide, else 720). Mobile:
// a bar with a back arrow and the centred title "Call Us" or "Email Support", and the card as
// tall as its content in the middle of the page.
class ContactPageLayout : public QWidget {
    Q_OBJECT
public:
    ContactSupportController* controller() const { return m_controller; }
    ContactCard* card() const { return m_card; }
    MainPageFrame* frame() const { return m_frame; }

protected:
    ContactPageLayout(ContactCard::Kind kind, SupportKit::Variant variant, QWidget* parent);

private:
    QPointer<ContactSupportController> m_controller;
    ContactCard* m_card = nullptr;
    MainPageFrame* m_frame = nullptr;
};

#pragma once

#include "controllers/contact_support/contact_support_controller.h"
#include "views/contact_support/widgets/support_kit.h"

#include <QPointer>
#include <QWidget>

class FaqCard;
class MainPageFrame;

// What the three FAQ layouts share: the support controller (the registered one, or one
// registered for this page) and the FAQ card. Desktop: the drawer, the header, "Contact Support
// › FAQs" ("Contact Support" closes the page at once) and the card at most 1050 wide at the
// left. Tablet: a bar titled "FAQs" with a back button, the path line (its "Contact Support"
// goes back) and the card centred. Mobile: a bar with a back arrow and the centred title
// "FAQs", and the card across the page.
class FaqLayout : public QWidget {
    Q_OBJECT
public:
    ContactSupportController* controller() const { return m_controller; }
    FaqCard* card() const { return m_card; }

protected:
    FaqLayout(SupportKit::Variant variant, QWidget* parent);

private:
    QPointer<ContactSupportController> m_controller;
    FaqCard* m_card = nullptr;
};

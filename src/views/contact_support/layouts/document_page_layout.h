#pragma once

#include "controllers/contact_support/contact_support_controller.h"
#include "views/contact_support/widgets/support_kit.h"

#include <QPointer>
#include <QWidget>

class DocumentCard;

// What the privacy policy and the terms layouts share: the support controller (the registered
// one, or one registered for this page), which gives the document, and the document card.
// Desktop: the drawer, the header, "Contact Support › About › <label>" ("Contact Support" opens
// the support hub on top, "About" goes back) and the card centred, at most 1000 wide. Tablet: a
// bar titled with the label and the drawer, the path line and the card centred, at most 800
// wide, with a border. Mobile: a bar titled with the label and a back button that closes the
// page at once, and the card across the page.
class DocumentPageLayout : public QWidget {
    Q_OBJECT
public:
    enum class Document { Privacy, Terms };

    static QString label(Document document);
    ContactSupportController* controller() const { return m_controller; }
    DocumentCard* card() const { return m_card; }

protected:
    DocumentPageLayout(Document document, SupportKit::Variant variant, QWidget* parent);

private:
    QPointer<ContactSupportController> m_controller;
    DocumentCard* m_card = nullptr;
};

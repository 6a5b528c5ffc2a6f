/*
 * Picks the Email kind and the Tablet variant of the shared contact layout.
 */
#include "views/contact_support/layouts/email_us/email_us_tablet.h"

EmailUsTablet::EmailUsTablet(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Email, SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("emailUsTablet"));
}

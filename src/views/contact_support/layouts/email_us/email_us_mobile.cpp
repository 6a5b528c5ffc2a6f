/*
 * Picks the Email kind and the Mobile variant of the shared contact layout.
 */
#include "views/contact_support/layouts/email_us/email_us_mobile.h"

EmailUsMobile::EmailUsMobile(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Email, SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("emailUsMobile"));
}

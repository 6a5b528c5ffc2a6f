/*
 * Picks the Email kind and the Desktop variant of the shared contact layout.
 */
#include "views/contact_support/layouts/email_us/email_us_desktop.h"

EmailUsDesktop::EmailUsDesktop(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Email, SupportKit::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("emailUsDesktop"));
}

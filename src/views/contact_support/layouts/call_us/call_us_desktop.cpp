/*
 * Picks the Call kind and the Desktop variant of the shared contact layout.
 */
#include "views/contact_support/layouts/call_us/call_us_desktop.h"

CallUsDesktop::CallUsDesktop(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Call, SupportKit::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("callUsDesktop"));
}

/*
 * Picks the Call kind and the Mobile variant of the shared layout.
 */
#include "views/contact_support/layouts/call_us/call_us_mobile.h"

CallUsMobile::CallUsMobile(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Call, SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("callUsMobile"));
}

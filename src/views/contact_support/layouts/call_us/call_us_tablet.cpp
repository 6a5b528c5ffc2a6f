/*
 * Picks the Call kind and the Tablet variant of the shared layout.
 */
#include "views/contact_support/layouts/call_us/call_us_tablet.h"

CallUsTablet::CallUsTablet(QWidget* parent)
    : ContactPageLayout(ContactCard::Kind::Call, SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("callUsTablet"));
}

/*
 * Supplies Layout with the factories for the three hub variants; they capture nothing, so each
 * call simply makes a new, independent hub widget.
 */
#include "views/contact_support/contact_support.h"

#include "views/contact_support/layouts/contact_support_desktop.h"
#include "views/contact_support/layouts/contact_support_mobile.h"
#include "views/contact_support/layouts/contact_support_tablet.h"

ContactSupport::ContactSupport(QWidget* parent)
    : Layout([] { return new ContactSupportMobile; }, [] { return new ContactSupportTablet; },
             [] { return new ContactSupportDesktop; }, parent) {
    setObjectName(QStringLiteral("contactSupportPage"));
}

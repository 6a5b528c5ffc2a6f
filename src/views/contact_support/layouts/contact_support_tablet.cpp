/*
 * Builds the shared support hub layout as Tablet and names the widget.
 */
#include "views/contact_support/layouts/contact_support_tablet.h"

ContactSupportTablet::ContactSupportTablet(QWidget* parent)
    : ContactSupportLayout(SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("contactSupportTablet"));
}

/*
 * Builds the shared support hub layout as Mobile and names the widget.
 */
#include "views/contact_support/layouts/contact_support_mobile.h"

ContactSupportMobile::ContactSupportMobile(QWidget* parent)
    : ContactSupportLayout(SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("contactSupportMobile"));
}

/*
 * Builds the shared support hub layout as Desktop and names the widget.
 */
#include "views/contact_support/layouts/contact_support_desktop.h"

ContactSupportDesktop::ContactSupportDesktop(QWidget* parent)
    : ContactSupportLayout(SupportKit::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("contactSupportDesktop"));
}

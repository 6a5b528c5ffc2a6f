/*
 * Builds the shared about layout as Mobile and names the widget.
 */
#include "views/contact_support/layouts/about/about_mobile.h"

AboutMobile::AboutMobile(QWidget* parent) : AboutLayout(SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("aboutMobile"));
}

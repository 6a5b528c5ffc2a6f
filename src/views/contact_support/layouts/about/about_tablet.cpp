/*
 * Builds the shared about layout as Tablet and names the widget.
 */
#include "views/contact_support/layouts/about/about_tablet.h"

AboutTablet::AboutTablet(QWidget* parent) : AboutLayout(SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("aboutTablet"));
}

/*
 * Gives Layout one factory per variant of the about page, so a variant's widgets exist only once
 * its factory is called.
 */
#include "views/contact_support/about.h"

#include "views/contact_support/layouts/about/about_desktop.h"
#include "views/contact_support/layouts/about/about_mobile.h"
#include "views/contact_support/layouts/about/about_tablet.h"

About::About(QWidget* parent)
    : Layout([] { return new AboutMobile; }, [] { return new AboutTablet; },
             [] { return new AboutDesktop; }, parent) {
    setObjectName(QStringLiteral("aboutPage"));
}

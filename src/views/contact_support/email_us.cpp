/*
 * Gives Layout a separate factory for each e-mail-us variant; the page adds only its object name
 * and leaves the choice to Layout.
 */
#include "views/contact_support/email_us.h"

#include "views/contact_support/layouts/email_us/email_us_desktop.h"
#include "views/contact_support/layouts/email_us/email_us_mobile.h"
#include "views/contact_support/layouts/email_us/email_us_tablet.h"

EmailUs::EmailUs(QWidget* parent)
    : Layout([] { return new EmailUsMobile; }, [] { return new EmailUsTablet; },
             [] { return new EmailUsDesktop; }, parent) {
    setObjectName(QStringLiteral("emailUsPage"));
}

/*
 * Gives Layout a separate factory for each call-us variant; the parent goes to Layout, and the
 * factories create their widgets without one.
 */
#include "views/contact_support/call_us.h"

#include "views/contact_support/layouts/call_us/call_us_desktop.h"
#include "views/contact_support/layouts/call_us/call_us_mobile.h"
#include "views/contact_support/layouts/call_us/call_us_tablet.h"

CallUs::CallUs(QWidget* parent)
    : Layout([] { return new CallUsMobile; }, [] { return new CallUsTablet; },
             [] { return new CallUsDesktop; }, parent) {
    setObjectName(QStringLiteral("callUsPage"));
}

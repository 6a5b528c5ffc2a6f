/*
 * Passes the mobile, tablet and desktop account forms to Layout, in that order, and adds only an
 * object name of its own.
 */
#include "views/signup/signupscreen.h"

#include "views/signup/layout/signupscreen_desktop.h"
#include "views/signup/layout/signupscreen_mobile.h"
#include "views/signup/layout/signupscreen_tablet.h"

namespace {
using SignupScreenPages = AuthKit::Variants<SignupscreenMobile, SignupscreenTablet, SignupscreenDesktop>;
}  // namespace

Signupscreen::Signupscreen(QWidget* parent) : Layout(SignupScreenPages().mobile(), SignupScreenPages().tablet(), SignupScreenPages().desktop(), parent) {
    setObjectName(QStringLiteral("signupScreen"));
}

#include "views/login/login_screen.h"

#include "views/login/layout/login_desktop.h"
#include "views/login/layout/login_mobile.h"
#include "views/login/layout/login_tablet.h"

namespace {
using Pages = AuthKit::Variants<LoginMobile, LoginTablet, LoginDesktop>;
}  // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : Layout(Pages().mobile(), Pages().tablet(), Pages().desktop(), parent) {
    setObjectName(QStringLiteral("loginScreen"));
}

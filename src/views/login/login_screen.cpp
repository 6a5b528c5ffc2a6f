#include "views/login/login_screen.h"

#include "views/login/layout/login_desktop.h"
#include "views/login/layout/login_mobile.h"
#include "views/login/layout/login_tablet.h"

namespace {
using LoginScreenPages = AuthKit::Variants<LoginMobile, LoginTablet, LoginDesktop>;
}  // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : Layout(LoginScreenPages().mobile(), LoginScreenPages().tablet(), LoginScreenPages().desktop(), parent) {
    setObjectName(QStringLiteral("loginScreen"));
}

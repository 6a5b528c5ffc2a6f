/*
 * Sets up the sign-in screen by having the public constructor build the page factories and
 * delegate to the private one, which passes them to the `Layout` base.
 */
#include "views/login/login_screen.h"

#include "views/login/layout/login_desktop.h"
#include "views/login/layout/login_mobile.h"
#include "views/login/layout/login_tablet.h"

namespace {
using LoginScreenPages =
    AuthKit::SharedControllerVariants<LoginController, LoginMobile, LoginTablet, LoginDesktop>;
}  // namespace

// One sign-in controller serves the page whichever variant shows it.
LoginScreen::LoginScreen(QWidget* parent)
    : LoginScreen(LoginScreenPages(&LoginForm::lookUp).factories(), parent) {}

// The variants are told apart by position alone, so their order must be kept.
LoginScreen::LoginScreen(const std::array<Layout::Factory, 3>& variants, QWidget* parent)
    : Layout(variants[0], variants[1], variants[2], parent) {
    setObjectName(QStringLiteral("loginScreen"));
}

/*
 * Sets up the forgot-password page as a Layout with mobile, tablet and desktop variants. The
 * public constructor makes the factories and delegates to the private one, which passes them to
 * Layout.
 */
#include "views/forgot_password/forgot_password.h"

#include "views/forgot_password/layout/forgot_password_desktop.h"
#include "views/forgot_password/layout/forgot_password_mobile.h"
#include "views/forgot_password/layout/forgot_password_tablet.h"

namespace {
using ForgotPasswordPages =
    AuthKit::SharedControllerVariants<LoginController, ForgotPasswordMobile, ForgotPasswordTablet,
                                      ForgotPasswordDesktop>;
}  // namespace

// One sign-in controller serves the page whichever variant shows it.
ForgotPassword::ForgotPassword(QWidget* parent)
    : ForgotPassword(
          ForgotPasswordPages(&AuthKit::findOrOnDesktopRegister<LoginController>).factories(),
          parent) {}

// Layout wants three separate arguments; receiving an array lets one factories() call supply them.
ForgotPassword::ForgotPassword(const std::array<Layout::Factory, 3>& variants, QWidget* parent)
    : Layout(variants[0], variants[1], variants[2], parent) {
    setObjectName(QStringLiteral("forgotPassword"));
}

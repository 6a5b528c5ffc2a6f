/*
 * Sets up the create-password page as a Layout with mobile, tablet and desktop variants. The
 * public constructor makes the factories and delegates to the private one, which passes them to
 * Layout.
 */
#include "views/forgot_password/create_password.h"

#include "views/forgot_password/layout/create_password_desktop.h"
#include "views/forgot_password/layout/create_password_mobile.h"
#include "views/forgot_password/layout/create_password_tablet.h"

namespace {
using CreatePasswordPages =
    AuthKit::SharedControllerVariants<LoginController, CreatePasswordMobile, CreatePasswordTablet,
                                      CreatePasswordDesktop>;
}  // namespace

// One sign-in controller serves the page whichever variant shows it.
CreatePassword::CreatePassword(QWidget* parent)
    : CreatePassword(
          CreatePasswordPages(&AuthKit::findOrOnDesktopRegister<LoginController>).factories(),
          parent) {}

// Takes the factories as one array, so they are made once and then unpacked by index.
CreatePassword::CreatePassword(const std::array<Layout::Factory, 3>& variants, QWidget* parent)
    : Layout(variants[0], variants[1], variants[2], parent) {
    setObjectName(QStringLiteral("createPassword"));
}

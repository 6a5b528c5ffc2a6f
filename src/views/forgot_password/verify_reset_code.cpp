/*
 * Builds the verify-code page in two steps: the public constructor makes one variants object and
 * takes its factories, and the private one hands them to Layout.
 */
#include "views/forgot_password/verify_reset_code.h"

#include "views/forgot_password/layout/verify_reset_code_desktop.h"
#include "views/forgot_password/layout/verify_reset_code_mobile.h"
#include "views/forgot_password/layout/verify_reset_code_tablet.h"

namespace {
using VerifyResetCodePages =
    AuthKit::SharedControllerVariants<LoginController, VerifyResetCodeMobile, VerifyResetCodeTablet,
                                      VerifyResetCodeDesktop>;
}  // namespace

// One sign-in controller serves the page whichever variant shows it.
VerifyResetCode::VerifyResetCode(QWidget* parent)
    : VerifyResetCode(VerifyResetCodePages(&VerifyResetCodeForm::lookUp).factories(), parent) {}

// Taking the finished array lets all three Layout arguments come from the same variants object.
VerifyResetCode::VerifyResetCode(const std::array<Layout::Factory, 3>& variants, QWidget* parent)
    : Layout(variants[0], variants[1], variants[2], parent) {
    setObjectName(QStringLiteral("verifyResetCode"));
}

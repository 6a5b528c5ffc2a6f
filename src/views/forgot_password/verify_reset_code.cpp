#include "views/forgot_password/verify_reset_code.h"

#include "views/forgot_password/layout/verify_reset_code_desktop.h"
#include "views/forgot_password/layout/verify_reset_code_mobile.h"
#include "views/forgot_password/layout/verify_reset_code_tablet.h"

namespace {
using VerifyResetCodePages = AuthKit::Variants<VerifyResetCodeMobile, VerifyResetCodeTablet, VerifyResetCodeDesktop>;
}  // namespace

VerifyResetCode::VerifyResetCode(QWidget* parent) : Layout(VerifyResetCodePages().mobile(), VerifyResetCodePages().tablet(), VerifyResetCodePages().desktop(), parent) {
    setObjectName(QStringLiteral("verifyResetCode"));
}

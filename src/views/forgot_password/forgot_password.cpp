#include "views/forgot_password/forgot_password.h"

#include "views/forgot_password/layout/forgot_password_desktop.h"
#include "views/forgot_password/layout/forgot_password_mobile.h"
#include "views/forgot_password/layout/forgot_password_tablet.h"

namespace {
using Pages = AuthKit::Variants<ForgotPasswordMobile, ForgotPasswordTablet, ForgotPasswordDesktop>;
}  // namespace

ForgotPassword::ForgotPassword(QWidget* parent) : Layout(Pages().mobile(), Pages().tablet(), Pages().desktop(), parent) {
    setObjectName(QStringLiteral("forgotPassword"));
}

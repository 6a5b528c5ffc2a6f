#include "views/forgot_password/forgot_password.h"

#include "views/forgot_password/layout/forgot_password_desktop.h"
#include "views/forgot_password/layout/forgot_password_mobile.h"
#include "views/forgot_password/layout/forgot_password_tablet.h"

namespace {
using ForgotPasswordPages = AuthKit::Variants<ForgotPasswordMobile, ForgotPasswordTablet, ForgotPasswordDesktop>;
}  // namespace

ForgotPassword::ForgotPassword(QWidget* parent) : Layout(ForgotPasswordPages().mobile(), ForgotPasswordPages().tablet(), ForgotPasswordPages().desktop(), parent) {
    setObjectName(QStringLiteral("forgotPassword"));
}

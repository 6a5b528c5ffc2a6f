#pragma once

#include "views/forgot_password/widget/forgot_password_form.h"

// The forgot-password page for a mobile-wide window.
class ForgotPasswordMobile : public ForgotPasswordForm {
public:
    explicit ForgotPasswordMobile(LoginController* controller, QWidget* parent = nullptr)
        : ForgotPasswordForm(AuthKit::Kind::Mobile, controller, parent) {}
};

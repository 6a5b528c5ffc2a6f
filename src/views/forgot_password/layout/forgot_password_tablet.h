#pragma once

#include "views/forgot_password/widget/forgot_password_form.h"

// The forgot-password page for a tablet-wide window.
class ForgotPasswordTablet : public ForgotPasswordForm {
public:
    explicit ForgotPasswordTablet(LoginController* controller, QWidget* parent = nullptr)
        : ForgotPasswordForm(AuthKit::Kind::Tablet, controller, parent) {}
};

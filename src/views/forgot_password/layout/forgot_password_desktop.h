#pragma once

#include "views/forgot_password/widget/forgot_password_form.h"

// The forgot-password page for a desktop-wide window.
class ForgotPasswordDesktop : public ForgotPasswordForm {
public:
    explicit ForgotPasswordDesktop(LoginController* controller, QWidget* parent = nullptr)
        : ForgotPasswordForm(AuthKit::Kind::Desktop, controller, parent) {}
};

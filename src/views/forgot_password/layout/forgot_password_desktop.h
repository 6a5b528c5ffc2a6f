#pragma once

#include "views/forgot_password/widget/forgot_password_form.h"

// The forgot-password page for a desktop-wide window.
class ForgotPasswordDesktop : public ForgotPasswordForm {
public:
    explicit ForgotPasswordDesktop(QWidget* parent = nullptr) : ForgotPasswordForm(AuthKit::Kind::Desktop, parent) {}
};

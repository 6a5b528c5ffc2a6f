#pragma once

#include "views/forgot_password/widget/verify_reset_code_form.h"

// The verify-code page for a desktop-wide window.
class VerifyResetCodeDesktop : public VerifyResetCodeForm {
public:
    explicit VerifyResetCodeDesktop(LoginController* controller, QWidget* parent = nullptr)
        : VerifyResetCodeForm(AuthKit::Kind::Desktop, controller, parent) {}
};

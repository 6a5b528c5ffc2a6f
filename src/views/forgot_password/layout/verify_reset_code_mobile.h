#pragma once

#include "views/forgot_password/widget/verify_reset_code_form.h"

// The verify-code page for a mobile-wide window.
class VerifyResetCodeMobile : public VerifyResetCodeForm {
public:
    explicit VerifyResetCodeMobile(LoginController* controller, QWidget* parent = nullptr)
        : VerifyResetCodeForm(AuthKit::Kind::Mobile, controller, parent) {}
};

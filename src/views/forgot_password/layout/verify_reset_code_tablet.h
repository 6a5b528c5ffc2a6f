#pragma once

#include "views/forgot_password/widget/verify_reset_code_form.h"

// The verify-code page for a tablet-wide window.
class VerifyResetCodeTablet : public VerifyResetCodeForm {
public:
    explicit VerifyResetCodeTablet(LoginController* controller, QWidget* parent = nullptr)
        : VerifyResetCodeForm(AuthKit::Kind::Tablet, controller, parent) {}
};

#pragma once

#include "views/forgot_password/widget/create_password_form.h"

// The create-password page for a mobile-wide window.
class CreatePasswordMobile : public CreatePasswordForm {
public:
    explicit CreatePasswordMobile(LoginController* controller, QWidget* parent = nullptr)
        : CreatePasswordForm(AuthKit::Kind::Mobile, controller, parent) {}
};

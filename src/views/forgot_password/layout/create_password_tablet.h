#pragma once

#include "views/forgot_password/widget/create_password_form.h"

// The create-password page for a tablet-wide window.
class CreatePasswordTablet : public CreatePasswordForm {
public:
    explicit CreatePasswordTablet(LoginController* controller, QWidget* parent = nullptr)
        : CreatePasswordForm(AuthKit::Kind::Tablet, controller, parent) {}
};

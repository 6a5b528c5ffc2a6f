#pragma once

#include "views/forgot_password/widget/create_password_form.h"

// The create-password page for a desktop-wide window.
class CreatePasswordDesktop : public CreatePasswordForm {
public:
    explicit CreatePasswordDesktop(LoginController* controller, QWidget* parent = nullptr)
        : CreatePasswordForm(AuthKit::Kind::Desktop, controller, parent) {}
};

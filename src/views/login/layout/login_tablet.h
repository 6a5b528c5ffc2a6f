#pragma once

#include "views/login/widget/login_form.h"

// The sign-in page for a tablet-wide window.
class LoginTablet : public LoginForm {
public:
    explicit LoginTablet(LoginController* controller, QWidget* parent = nullptr)
        : LoginForm(Kind::Tablet, controller, parent) {}
};

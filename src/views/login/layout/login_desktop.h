#pragma once

#include "views/login/widget/login_form.h"

// The sign-in page for a desktop-wide window.
class LoginDesktop : public LoginForm {
public:
    explicit LoginDesktop(LoginController* controller, QWidget* parent = nullptr)
        : LoginForm(Kind::Desktop, controller, parent) {}
};

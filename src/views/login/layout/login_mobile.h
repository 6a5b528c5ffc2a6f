#pragma once

#include "views/login/widget/login_form.h"

// The sign-in page for a mobile-wide window.
class LoginMobile : public LoginForm {
public:
    explicit LoginMobile(LoginController* controller, QWidget* parent = nullptr)
        : LoginForm(Kind::Mobile, controller, parent) {}
};

#pragma once

#include "views/signup/widget/signup_account_form.h"

// The account step of the sign-up for a mobile-wide window.
class SignupscreenMobile : public SignupAccountForm {
public:
    explicit SignupscreenMobile(QWidget* parent = nullptr) : SignupAccountForm(AuthKit::Kind::Mobile, parent) {}
};

#pragma once

#include "views/signup/widget/signup_account_form.h"

// The account step of the sign-up for a desktop-wide window.
class SignupscreenDesktop : public SignupAccountForm {
public:
    explicit SignupscreenDesktop(QWidget* parent = nullptr) : SignupAccountForm(AuthKit::Kind::Desktop, parent) {}
};

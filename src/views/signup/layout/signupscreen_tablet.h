#pragma once

#include "views/signup/widget/signup_account_form.h"

// The account step of the sign-up for a tablet-wide window.
class SignupscreenTablet : public SignupAccountForm {
public:
    explicit SignupscreenTablet(QWidget* parent = nullptr) : SignupAccountForm(AuthKit::Kind::Tablet, parent) {}
};

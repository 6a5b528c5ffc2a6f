#pragma once

#include "views/signup/widget/signup_business_form.h"

// The business step of the sign-up for a desktop-wide window.
class BusinessaccDesktop : public SignupBusinessForm {
public:
    explicit BusinessaccDesktop(QWidget* parent = nullptr) : SignupBusinessForm(AuthKit::Kind::Desktop, parent) {}
};

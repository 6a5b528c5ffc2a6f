#pragma once

#include "views/signup/widget/signup_business_form.h"

// The business step of the sign-up for a tablet-wide window.
class BusinessAccTablet : public SignupBusinessForm {
public:
    explicit BusinessAccTablet(QWidget* parent = nullptr) : SignupBusinessForm(AuthKit::Kind::Tablet, parent) {}
};

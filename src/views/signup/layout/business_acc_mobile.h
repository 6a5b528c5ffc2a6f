#pragma once

#include "views/signup/widget/signup_business_form.h"

// The business step of the sign-up for a mobile-wide window.
class BusinessAccMobile : public SignupBusinessForm {
public:
    explicit BusinessAccMobile(QWidget* parent = nullptr) : SignupBusinessForm(AuthKit::Kind::Mobile, parent) {}
};

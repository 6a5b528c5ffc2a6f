#pragma once

#include "views/forgot_password/widget/password_created_form.h"

// The password-created page for a mobile-wide window.
class PasswordCreatedPageMobile : public PasswordCreatedForm {
public:
    explicit PasswordCreatedPageMobile(QWidget* parent = nullptr) : PasswordCreatedForm(AuthKit::Kind::Mobile, parent) {}
};

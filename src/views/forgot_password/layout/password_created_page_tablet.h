#pragma once

#include "views/forgot_password/widget/password_created_form.h"

// The password-created page for a tablet-wide window.
class PasswordCreatedPageTablet : public PasswordCreatedForm {
public:
    explicit PasswordCreatedPageTablet(QWidget* parent = nullptr) : PasswordCreatedForm(AuthKit::Kind::Tablet, parent) {}
};

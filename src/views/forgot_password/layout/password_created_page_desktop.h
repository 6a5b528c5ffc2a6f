#pragma once

#include "views/forgot_password/widget/password_created_form.h"

// The password-created page for a desktop-wide window.
class PasswordCreatedPageDesktop : public PasswordCreatedForm {
public:
    explicit PasswordCreatedPageDesktop(QWidget* parent = nullptr) : PasswordCreatedForm(AuthKit::Kind::Desktop, parent) {}
};

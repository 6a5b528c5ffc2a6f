#pragma once

#include "custom/layout/layout.h"

// The forgot-password page, route "/forgot_password".
class ForgotPassword : public Layout {
    Q_OBJECT
public:
    explicit ForgotPassword(QWidget* parent = nullptr);
};

/*
 * Declares a Layout page whose public constructor delegates to a private one taking three
 * factories.
 */
#pragma once

#include "custom/layout/layout.h"

#include <array>

// The forgot-password page, route "/forgot_password".
class ForgotPassword : public Layout {
    Q_OBJECT
public:
    explicit ForgotPassword(QWidget* parent = nullptr);

private:
    ForgotPassword(const std::array<Layout::Factory, 3>& variants, QWidget* parent);
};

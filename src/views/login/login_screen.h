/*
 * Declares the sign-in screen, a `Layout` that gets its pages as three factories.
 */
#pragma once

#include "custom/layout/layout.h"

#include <array>

// The sign-in page, route "/".
class LoginScreen : public Layout {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);

private:
    LoginScreen(const std::array<Layout::Factory, 3>& variants, QWidget* parent);
};

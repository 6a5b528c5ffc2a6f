/*
 * Declares a Layout page whose public constructor delegates to a private one taking three
 * factories.
 */
#pragma once

#include "custom/layout/layout.h"

#include <array>

// The create-password page, route "/create_password".
class CreatePassword : public Layout {
    Q_OBJECT
public:
    explicit CreatePassword(QWidget* parent = nullptr);

private:
    CreatePassword(const std::array<Layout::Factory, 3>& variants, QWidget* parent);
};

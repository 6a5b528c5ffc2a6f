/*
 * Declares a page whose public constructor delegates to a private one taking three ready
 * factories.
 */
#pragma once

#include "custom/layout/layout.h"

#include <array>

// The verify-code page, route "/verify_reset_code".
class VerifyResetCode : public Layout {
    Q_OBJECT
public:
    explicit VerifyResetCode(QWidget* parent = nullptr);

private:
    VerifyResetCode(const std::array<Layout::Factory, 3>& variants, QWidget* parent);
};

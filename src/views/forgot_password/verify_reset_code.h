#pragma once

#include "custom/layout/layout.h"

// The verify-code page, route "/verify_reset_code".
class VerifyResetCode : public Layout {
    Q_OBJECT
public:
    explicit VerifyResetCode(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The account step of the sign-up, route "/signupScreen".
class Signupscreen : public Layout {
    Q_OBJECT
public:
    explicit Signupscreen(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The sign-in page, route "/".
class LoginScreen : public Layout {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The create-password page, route "/create_password".
class CreatePassword : public Layout {
    Q_OBJECT
public:
    explicit CreatePassword(QWidget* parent = nullptr);
};

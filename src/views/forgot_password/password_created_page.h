#pragma once

#include "custom/layout/layout.h"

// The password-created page, route "/password_created_page".
class PasswordCreatedPage : public Layout {
    Q_OBJECT
public:
    explicit PasswordCreatedPage(QWidget* parent = nullptr);
};

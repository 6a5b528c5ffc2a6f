#pragma once

#include "views/login/widget/auth_page_kit.h"

#include <QWidget>

// The password-created page's content, shared by its three layouts: the check, the
// confirmation and the way back to sign-in. Uses no controller and reads no arguments.
class PasswordCreatedForm : public QWidget {
    Q_OBJECT
public:
    explicit PasswordCreatedForm(AuthKit::Kind kind, QWidget* parent = nullptr);
};

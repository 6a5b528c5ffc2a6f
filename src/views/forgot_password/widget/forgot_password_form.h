#pragma once

#include "controllers/auth/login_controller.h"
#include "views/login/widget/auth_page_kit.h"

#include <QPointer>
#include <QWidget>

class AuthTextField;
class PrimaryButton;

// The forgot-password page's content, shared by its three layouts: the e-mail of the account
// and the button that asks for a reset code.
class ForgotPasswordForm : public QWidget {
    Q_OBJECT
public:
    // `controller` is the page's, kept across its layouts.
    ForgotPasswordForm(AuthKit::Kind kind, LoginController* controller, QWidget* parent = nullptr);
    LoginController* controller() const { return m_controller; }

private:
    void refresh();

    QPointer<LoginController> m_controller;
    AuthTextField* m_email = nullptr;
    PrimaryButton* m_button = nullptr;
};

#pragma once

#include "controllers/auth/login_controller.h"
#include "views/login/widget/auth_page_kit.h"

#include <QPointer>
#include <QWidget>

class AuthCheckBox;
class AuthTextField;
class PrimaryButton;
class QLabel;
class QToolButton;

// The sign-in page's content, shared by its mobile, tablet and desktop layouts: the e-mail and
// password fields with their error lines, "Remember Me", "Forgot Password ?", the sign-in button
// and, on the desktop only, the way to sign up.
class LoginForm : public QWidget {
    Q_OBJECT
public:
    using Kind = AuthKit::Kind;

    // `controller` is the page's, kept across its layouts (see lookUp).
    LoginForm(Kind kind, LoginController* controller, QWidget* parent = nullptr);
    // The controller of a sign-in page: a new one from the registry.
    static LoginController* lookUp(Kind kind);
    LoginController* controller() const { return m_controller; }
    Kind kind() const { return m_kind; }

private:
    void refresh();

    Kind m_kind;
    QPointer<LoginController> m_controller;
    AuthTextField* m_email = nullptr;
    AuthTextField* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QLabel* m_emailError = nullptr;
    QLabel* m_passwordError = nullptr;
    AuthCheckBox* m_remember = nullptr;
    PrimaryButton* m_button = nullptr;
};

#pragma once

#include "controllers/auth/login_controller.h"
#include "views/login/widget/auth_page_kit.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AuthTextField;
class PrimaryButton;
class QToolButton;
class RuleRow;

// The create-password page's content, shared by its three layouts: the new password with its
// eye button, the five rules as they are met, and the button that sets the password.
class CreatePasswordForm : public QWidget {
    Q_OBJECT
public:
    // `controller` is the page's, kept across its layouts.
    CreatePasswordForm(AuthKit::Kind kind, LoginController* controller, QWidget* parent = nullptr);
    LoginController* controller() const { return m_controller; }

private:
    void refresh();

    QPointer<LoginController> m_controller;
    AuthTextField* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QList<RuleRow*> m_rules;
    PrimaryButton* m_button = nullptr;
};

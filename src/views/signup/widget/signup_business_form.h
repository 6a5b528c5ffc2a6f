#pragma once

#include "controllers/auth/signup_controller.h"
#include "views/login/widget/auth_page_kit.h"
#include "views/signup/widget/signup_kit.h"

#include <QPointer>
#include <QWidget>

#include <array>

class PrimaryButton;

// The business step of the sign-up, shared by its three layouts: the business's name, e-mail,
// phone and category, and "Create account", which sends both steps. It finds the controller
// that the account step registered.
class SignupBusinessForm : public QWidget {
    Q_OBJECT
public:
    explicit SignupBusinessForm(AuthKit::Kind kind, QWidget* parent = nullptr);
    SignupController* controller() const { return m_controller; }

private:
    void refresh();

    QPointer<SignupController> m_controller;
    std::array<SignupKit::FieldBlock, 4> m_fields;
    PrimaryButton* m_create = nullptr;
};

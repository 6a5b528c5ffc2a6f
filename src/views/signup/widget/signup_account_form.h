#pragma once

#include "controllers/auth/signup_controller.h"
#include "views/login/widget/auth_page_kit.h"
#include "views/signup/widget/signup_kit.h"

#include <QPointer>
#include <QWidget>

#include <array>

class PrimaryButton;

// The account step of the sign-up, shared by its three layouts: name, e-mail, phone, password
// and its confirmation, and "Next". The first layout built registers the sign-up controller for
// the account route; the others find it, so the fields survive a change of layout.
class SignupAccountForm : public QWidget {
    Q_OBJECT
public:
    explicit SignupAccountForm(AuthKit::Kind kind, QWidget* parent = nullptr);
    SignupController* controller() const { return m_controller; }

private:
    void refresh();

    QPointer<SignupController> m_controller;
    std::array<SignupKit::FieldBlock, 5> m_fields;
    QAbstractButton* m_eye = nullptr;
    QAbstractButton* m_confirmEye = nullptr;
    PrimaryButton* m_next = nullptr;
};

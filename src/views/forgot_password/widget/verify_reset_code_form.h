#pragma once

#include "controllers/auth/login_controller.h"
#include "views/login/widget/auth_page_kit.h"

#include <QPointer>
#include <QWidget>

class OtpBoxes;
class PrimaryButton;
class QLabel;
class QPushButton;

// The verify-code page's content, shared by its three layouts: the six code boxes, the resend
// countdown or link, the code's error line and the verify button.
class VerifyResetCodeForm : public QWidget {
    Q_OBJECT
public:
    // `controller` is the page's, kept across its layouts (see lookUp).
    VerifyResetCodeForm(AuthKit::Kind kind, LoginController* controller, QWidget* parent = nullptr);
    // The controller of a verify-code page: a new one from the registry, or one made and
    // registered for good when the route registered none.
    static LoginController* lookUp(AuthKit::Kind kind);
    LoginController* controller() const { return m_controller; }
    OtpBoxes* boxes() const { return m_boxes; }

private:
    void refresh();

    QPointer<LoginController> m_controller;
    OtpBoxes* m_boxes = nullptr;
    QLabel* m_countdown = nullptr;
    QPushButton* m_resend = nullptr;
    QLabel* m_error = nullptr;
    PrimaryButton* m_button = nullptr;
};

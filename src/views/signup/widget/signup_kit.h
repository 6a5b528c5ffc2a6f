#pragma once

#include "views/login/widget/auth_page_kit.h"

#include <QString>

#include <functional>

class AuthTextController;
class AuthTextField;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces shared by the two sign-up steps.
namespace SignupKit {

// One field of a step: its caption, the text field, the front-end error line (shown once the
// step shows its errors) and the server's error line (shown whenever it holds a message).
struct FieldBlock {
    AuthTextField* field = nullptr;
    QLabel* frontendError = nullptr;
    QLabel* backendError = nullptr;
};

FieldBlock addField(QVBoxLayout* column, QWidget* card, const QString& name, const QString& label,
                    const QString& hint, char16_t icon, AuthTextController* controller,
                    QAbstractButton* suffix = nullptr);

// The eye button of a password field.
QAbstractButton* eyeButton(const QString& name, QWidget* parent);

// The step indicator of the desktop layouts, as wide as the card: "Account", a chevron and
// "Business account". The current step is dark; the other one can be pressed.
QWidget* crumbs(int width, bool accountIsCurrent, const std::function<void()>& onOther, QWidget* parent);

// Each time `step` is shown, its first field takes the focus (not the step indicator or the back
// arrow above the card), unless the focus is already in the card (where the person left it).
void focusFirstFieldOnShow(QWidget* step, QWidget* card, AuthTextField* first);

// "Already have an account? Log in": back to the sign-in page with nothing beneath it.
QWidget* logInLink(QWidget* parent);

}  // namespace SignupKit

#pragma once

#include "controllers/settings/change_password_controller.h"

#include <QPointer>
#include <QWidget>

class FillButton;
class PasswordField;

// The change-password form: the current, new and confirmed password in a card, each rule's
// message under its field once it is due, and "Save Changes" in a card of its own, enabled only
// while the form is valid. The texts live in the registered controller, shared by every place
// that shows the form. Once no placement of the form is shown any more, the controller empties
// it (see ChangePasswordController::addPlacement).
class ChangePasswordTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    explicit ChangePasswordTab(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    ChangePasswordController* controller() const { return m_controller; }
    PasswordField* currentField() const { return m_current; }
    PasswordField* newField() const { return m_new; }
    PasswordField* confirmField() const { return m_confirm; }
    FillButton* saveButton() const { return m_save; }
    QWidget* formCard() const { return m_formCard; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    Kind m_kind;
    QPointer<ChangePasswordController> m_controller;
    QWidget* m_formCard;
    QWidget* m_buttonCard;
    PasswordField* m_current;
    PasswordField* m_new;
    PasswordField* m_confirm;
    FillButton* m_save;
};

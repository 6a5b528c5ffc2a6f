#pragma once

#include "controllers/users_roles_controller.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class FormTextField;
class PrimaryButton;
class QAbstractButton;
class QAction;
class QComboBox;
class QScrollArea;
namespace CategoryPageKit {
class Veil;
}  // namespace CategoryPageKit

// The add-user page, shared by its three variants: the logo bar, "Back", and a card with the
// full name, e-mail, phone number, role, password and its confirmation, and "Add User". The
// controller checks and sends what was typed; the page shows the busy state, and on success
// waits for the users list to reload, closes and says "User added successfully".
//
// Wide kinds pair the inputs two to a row in a card 640 wide (the tablet's 86 % of the window,
// 520 to 640); the mobile kind stacks them in a full-width card. The card scrolls in every kind.
class AddUserForm : public QWidget {
    Q_OBJECT
public:
    using Kind = UsersRolesKit::Kind;

    explicit AddUserForm(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    UsersRolesController* controller() const { return m_controller; }
    bool isSaving() const { return m_saving; }
    std::optional<QString> chosenRole() const { return m_role; }

    FormTextField* fullNameField() const { return m_fullName; }
    FormTextField* emailField() const { return m_email; }
    FormTextField* phoneField() const { return m_phone; }
    FormTextField* passwordField() const { return m_password; }
    FormTextField* confirmationField() const { return m_confirmation; }
    QComboBox* roleDropdown() const { return m_roles; }
    QAction* passwordEye() const { return m_passwordEye; }
    QAction* confirmationEye() const { return m_confirmationEye; }
    PrimaryButton* submitButton() const { return m_submit; }
    QAbstractButton* backButton() const { return m_back; }
    QScrollArea* scrollArea() const { return m_scroll; }

    // What the button and Enter in the confirmation run; nothing while a submission runs.
    QCoro::Task<void> submit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCard();
    QAction* addEye(FormTextField* field, const QString& name);
    void setSaving(bool saving);
    void refreshRoles();
    void fitCard();

    Kind m_kind;
    QPointer<UsersRolesController> m_controller;
    bool m_saving = false;
    std::optional<QString> m_role;

    QWidget* m_card = nullptr;
    QScrollArea* m_scroll = nullptr;
    QAbstractButton* m_back = nullptr;
    FormTextField* m_fullName = nullptr;
    FormTextField* m_email = nullptr;
    FormTextField* m_phone = nullptr;
    FormTextField* m_password = nullptr;
    FormTextField* m_confirmation = nullptr;
    QComboBox* m_roles = nullptr;
    QAction* m_passwordEye = nullptr;
    QAction* m_confirmationEye = nullptr;
    PrimaryButton* m_submit = nullptr;
    CategoryPageKit::Veil* m_veil = nullptr;
};

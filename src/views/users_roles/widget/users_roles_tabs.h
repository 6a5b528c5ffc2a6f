#pragma once

#include "controllers/users_roles_controller.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

// One tab of the tab row: its label, underlined in the brand colour when selected, grey when not.
class UsersRolesTab : public QAbstractButton {
    Q_OBJECT
public:
    UsersRolesTab(const QString& label, QWidget* parent = nullptr);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
};

// The "Users" and "Roles" tabs of the users and roles pages. The tab whose value is the
// controller's `tab` is selected; what a tap does is the page's.
class UsersRolesTabs : public QWidget {
    Q_OBJECT
public:
    explicit UsersRolesTabs(UsersRolesController* controller, QWidget* parent = nullptr);

    UsersRolesTab* usersTab() const { return m_users; }
    UsersRolesTab* rolesTab() const { return m_roles; }

Q_SIGNALS:
    void usersTapped();
    void rolesTapped();

private:
    void refresh();

    QPointer<UsersRolesController> m_controller;
    UsersRolesTab* m_users;
    UsersRolesTab* m_roles;
};

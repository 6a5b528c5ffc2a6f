#pragma once

#include "controllers/users_roles_controller.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class FilterButton;
class ChoicePill;

// The filters above the users table: "All Users" at the left; at the right the role drop-down
// ("All Roles" and the loaded role names) and the status pills "All", "Active", "Inactive" and
// "Suspended", the current one filled in the brand colour. Each choice goes to the controller.
class UsersFilterRow : public QWidget {
    Q_OBJECT
public:
    explicit UsersFilterRow(UsersRolesController* controller, QWidget* parent = nullptr);

    FilterButton* roleFilter() const { return m_roles; }
    // The pills in order: all, active, inactive, suspended.
    QList<ChoicePill*> pills() const { return m_pills; }

private:
    void refresh();

    QPointer<UsersRolesController> m_controller;
    FilterButton* m_roles;
    QList<ChoicePill*> m_pills;
    QStringList m_roleOptions;  // what the role drop-down lists
};

#pragma once

#include "views/users_roles/widget/users_roles_view.h"

// The tablet users list of "/usersRoles" (see UsersRolesView).
class UsersRolesTablet : public UsersRolesView {
    Q_OBJECT
public:
    explicit UsersRolesTablet(QWidget* parent = nullptr) : UsersRolesView(Kind::Tablet, parent) {}
};

#pragma once

#include "views/users_roles/widget/users_roles_view.h"

// The mobile users list of "/usersRoles" (see UsersRolesView).
class UsersRolesMobile : public UsersRolesView {
    Q_OBJECT
public:
    explicit UsersRolesMobile(QWidget* parent = nullptr) : UsersRolesView(Kind::Mobile, parent) {}
};

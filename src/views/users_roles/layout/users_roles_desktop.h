#pragma once

#include "views/users_roles/widget/users_roles_view.h"

// The desktop users list of "/usersRoles" (see UsersRolesView).
class UsersRolesDesktop : public UsersRolesView {
    Q_OBJECT
public:
    explicit UsersRolesDesktop(QWidget* parent = nullptr) : UsersRolesView(Kind::Desktop, parent) {}
};

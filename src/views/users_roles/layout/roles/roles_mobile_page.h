#pragma once

#include "views/users_roles/widget/roles_view.h"

// The mobile roles tab (see RolesView).
class RolesMobilePage : public RolesView {
    Q_OBJECT
public:
    explicit RolesMobilePage(QWidget* parent = nullptr) : RolesView(Kind::Mobile, parent) {}
};

#pragma once

#include "views/users_roles/widget/roles_view.h"

// The desktop roles tab (see RolesView).
class RolesDesktopPage : public RolesView {
    Q_OBJECT
public:
    explicit RolesDesktopPage(QWidget* parent = nullptr) : RolesView(Kind::Desktop, parent) {}
};

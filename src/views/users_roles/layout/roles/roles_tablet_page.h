#pragma once

#include "views/users_roles/widget/roles_view.h"

// The tablet roles tab (see RolesView).
class RolesTabletPage : public RolesView {
    Q_OBJECT
public:
    explicit RolesTabletPage(QWidget* parent = nullptr) : RolesView(Kind::Tablet, parent) {}
};

#pragma once

#include "custom/layout/layout.h"

// The page of "/usersRoles": the mobile, tablet or desktop users list by width.
class UsersRolesPage : public Layout {
    Q_OBJECT
public:
    explicit UsersRolesPage(QWidget* parent = nullptr);
};

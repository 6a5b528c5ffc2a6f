/*
 * Passes the base layout three factories, mobile, tablet and desktop in that order, each making a
 * new users list without a parent.
 */
#include "views/users_roles/users_roles_page.h"

#include "views/users_roles/layout/users_roles_desktop.h"
#include "views/users_roles/layout/users_roles_mobile.h"
#include "views/users_roles/layout/users_roles_tablet.h"

UsersRolesPage::UsersRolesPage(QWidget* parent)
    : Layout([] { return new UsersRolesMobile; }, [] { return new UsersRolesTablet; },
             [] { return new UsersRolesDesktop; }, parent) {
    setObjectName(QStringLiteral("usersRolesPage"));
}

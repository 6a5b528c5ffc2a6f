/*
 * Gives the base Layout three functions that make the pages, in the order mobile, tablet, desktop,
 * and adds only an object name.
 */
#include "views/users_roles/layout/roles/roles.h"

#include "views/users_roles/layout/roles/roles_desktop_page.h"
#include "views/users_roles/layout/roles/roles_mobile_page.h"
#include "views/users_roles/layout/roles/roles_tablet_page.h"

Roles::Roles(QWidget* parent)
    : Layout([] { return new RolesMobilePage; }, [] { return new RolesTabletPage; },
             [] { return new RolesDesktopPage; }, parent) {
    setObjectName(QStringLiteral("rolesPage"));
}

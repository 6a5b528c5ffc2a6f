/*
 * Hands Layout one factory each for the mobile, tablet and desktop pages; every call makes a new
 * page without a parent.
 */
#include "views/no_permission/no_permission.h"

#include "views/no_permission/layout/no_permission_desktop.h"
#include "views/no_permission/layout/no_permission_mobile.h"
#include "views/no_permission/layout/no_permission_tablet.h"

NoPermission::NoPermission(QWidget* parent)
    : Layout([] { return new NoPermissionMobile(); }, [] { return new NoPermissionTablet(); },
             [] { return new NoPermissionDesktop(); }, parent) {
    setObjectName(QStringLiteral("noPermission"));
}

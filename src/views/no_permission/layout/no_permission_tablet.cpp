/*
 * Gives NoPermissionBody its tablet measures: content 75% of the page, within 500 to 800 pixels.
 */
#include "views/no_permission/layout/no_permission_tablet.h"

NoPermissionTablet::NoPermissionTablet(QWidget* parent)
    : NoPermissionBody(Style{51, 0.75, 500, 800, QSizeF(378.89, 225.67), 20, 16, true}, parent) {
    setObjectName(QStringLiteral("noPermissionTablet"));
}

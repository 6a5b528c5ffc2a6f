/*
 * Gives NoPermissionBody its mobile measures: content 92% of the page, within 280 to 420 pixels.
 */
#include "views/no_permission/layout/no_permission_mobile.h"

NoPermissionMobile::NoPermissionMobile(QWidget* parent)
    : NoPermissionBody(Style{45, 0.92, 280, 420, QSizeF(0, 160), 18, 14, false}, parent) {
    setObjectName(QStringLiteral("noPermissionMobile"));
}

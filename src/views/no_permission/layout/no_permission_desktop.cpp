/*
 * Gives NoPermissionBody its desktop measures; a width fraction of 0 leaves the content's width
 * free.
 */
#include "views/no_permission/layout/no_permission_desktop.h"

NoPermissionDesktop::NoPermissionDesktop(QWidget* parent)
    : NoPermissionBody(Style{51, 0, 0, 0, QSizeF(378.89, 225.67), 20, 16, true}, parent) {
    setObjectName(QStringLiteral("noPermissionDesktop"));
}

#pragma once

#include "views/no_permission/widget/no_permission_body.h"

// The no-permission page from 1100 logical pixels of width.
class NoPermissionDesktop : public NoPermissionBody {
    Q_OBJECT
public:
    explicit NoPermissionDesktop(QWidget* parent = nullptr);
};

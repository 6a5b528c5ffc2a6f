#pragma once

#include "views/no_permission/widget/no_permission_body.h"

// The no-permission page from 700 to below 1100 logical pixels of width.
class NoPermissionTablet : public NoPermissionBody {
    Q_OBJECT
public:
    explicit NoPermissionTablet(QWidget* parent = nullptr);
};

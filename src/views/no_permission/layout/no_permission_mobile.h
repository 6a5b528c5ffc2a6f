#pragma once

#include "views/no_permission/widget/no_permission_body.h"

// The no-permission page below 700 logical pixels of width.
class NoPermissionMobile : public NoPermissionBody {
    Q_OBJECT
public:
    explicit NoPermissionMobile(QWidget* parent = nullptr);
};

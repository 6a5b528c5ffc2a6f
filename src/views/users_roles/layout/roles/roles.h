#pragma once

#include "custom/layout/layout.h"

// The roles tab opened from the wide users list: the mobile, tablet or desktop roles page by
// width.
class Roles : public Layout {
    Q_OBJECT
public:
    explicit Roles(QWidget* parent = nullptr);
};

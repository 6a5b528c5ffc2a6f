#pragma once

#include "custom/layout/layout.h"

// The page of "/noPermission": tells a user that their role may not open the page they asked
// for, and offers only the way back.
class NoPermission : public Layout {
    Q_OBJECT
public:
    explicit NoPermission(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The page of "/inventory": the mobile, tablet or desktop inventory list by width.
class Inventory : public Layout {
    Q_OBJECT
public:
    explicit Inventory(QWidget* parent = nullptr);
};

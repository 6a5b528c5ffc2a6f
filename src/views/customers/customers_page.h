#pragma once

#include "custom/layout/layout.h"

// The page of "/customers": the mobile, tablet or desktop customers layout by width.
class CustomersPage : public Layout {
    Q_OBJECT
public:
    explicit CustomersPage(QWidget* parent = nullptr);
};

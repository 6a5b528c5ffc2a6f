#pragma once

#include "custom/layout/layout.h"

// The page of "/reports": the report form in the mobile, tablet or desktop layout by width.
class ReportsPage : public Layout {
    Q_OBJECT
public:
    explicit ReportsPage(QWidget* parent = nullptr);
};

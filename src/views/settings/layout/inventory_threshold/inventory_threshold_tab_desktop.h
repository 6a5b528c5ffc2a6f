#pragma once

#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"

// The threshold tab of wide windows: centred cards 759 and 789 wide.
class InventoryThresholdTabDesktop : public InventoryThresholdTab {
    Q_OBJECT
public:
    explicit InventoryThresholdTabDesktop(QWidget* parent = nullptr)
        : InventoryThresholdTab(Kind::Desktop, parent) {}
};

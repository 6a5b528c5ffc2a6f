#pragma once

#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"

// The threshold tab of medium windows: centred, at most 820 wide.
class InventoryThresholdTabTablet : public InventoryThresholdTab {
    Q_OBJECT
public:
    explicit InventoryThresholdTabTablet(QWidget* parent = nullptr)
        : InventoryThresholdTab(Kind::Tablet, parent) {}
};

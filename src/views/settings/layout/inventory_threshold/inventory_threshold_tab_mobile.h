#pragma once

#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"

// The threshold tab of narrow windows: the full width.
class InventoryThresholdTabMobile : public InventoryThresholdTab {
    Q_OBJECT
public:
    explicit InventoryThresholdTabMobile(QWidget* parent = nullptr)
        : InventoryThresholdTab(Kind::Mobile, parent) {}
};

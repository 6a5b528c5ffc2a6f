#pragma once

#include "views/inventory/layout/inventory_list_layout.h"

// The inventory list from 700 to 1100 wide: a white top bar with the drawer button, "Inventory"
// and "Add Product"; the search and filters; a card with the table (at least 1100 wide,
// scrolling sideways) and the pager. Registers the controller for this page when none is.
class InventoryTablet : public InventoryListLayout {
    Q_OBJECT
public:
    explicit InventoryTablet(QWidget* parent = nullptr);
};

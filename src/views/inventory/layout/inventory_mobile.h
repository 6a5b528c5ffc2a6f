#pragma once

#include "views/inventory/layout/inventory_list_layout.h"

// The inventory list below 700 wide: a white top bar with "Inventory" and an add button (with
// its text when there is room); the search field; the filter menus in a sideways-scrolling row;
// a card with the table (at least 1100 wide, scrolling sideways) and the pager under it.
// Registers the controller for this page when none is.
class InventoryMobile : public InventoryListLayout {
    Q_OBJECT
public:
    explicit InventoryMobile(QWidget* parent = nullptr);
};

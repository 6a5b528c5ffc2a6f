#pragma once

#include "views/inventory/layout/inventory_list_layout.h"

// The wide inventory list: the drawer at the left, the header, the title row with "Add
// Product", and a white card with the filters, the table (with its loading, failure and empty
// states) and the pager. Registers the inventory controller permanently when none is.
class InventoryDesktop : public InventoryListLayout {
    Q_OBJECT
public:
    explicit InventoryDesktop(QWidget* parent = nullptr);
};

/*
 * Builds the inventory page by giving the layout base one factory for each width variant, so a
 * variant is created on demand.
 */
#include "views/inventory/inventory.h"

#include "views/inventory/layout/inventory_desktop.h"
#include "views/inventory/layout/inventory_mobile.h"
#include "views/inventory/layout/inventory_tablet.h"

Inventory::Inventory(QWidget* parent)
    : Layout([] { return new InventoryMobile; }, [] { return new InventoryTablet; },
             [] { return new InventoryDesktop; }, parent) {
    setObjectName(QStringLiteral("inventoryPage"));
}

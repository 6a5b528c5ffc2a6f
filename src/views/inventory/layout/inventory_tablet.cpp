/*
 * Selects the tablet arrangement of the shared inventory list and names it.
 */
#include "views/inventory/layout/inventory_tablet.h"

InventoryTablet::InventoryTablet(QWidget* parent) : InventoryListLayout(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("inventoryTablet"));
}

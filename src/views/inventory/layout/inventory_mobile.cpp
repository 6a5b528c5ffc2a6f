/*
 * Selects the mobile arrangement of the shared inventory list and names it.
 */
#include "views/inventory/layout/inventory_mobile.h"

InventoryMobile::InventoryMobile(QWidget* parent) : InventoryListLayout(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("inventoryMobile"));
}

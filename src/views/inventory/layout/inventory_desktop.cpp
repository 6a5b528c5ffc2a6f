/*
 * Selects the desktop arrangement of the shared inventory list and names it.
 */
#include "views/inventory/layout/inventory_desktop.h"

InventoryDesktop::InventoryDesktop(QWidget* parent) : InventoryListLayout(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("inventoryDesktop"));
}

/*
 * Hands the controller's page number and page count to the base pager, once at construction and
 * again whenever the products or filters change; without a controller it shows page 1 of 1.
 */
#include "views/inventory/widgets/inventory_pager.h"

#include "controllers/inventory/inventory_controller.h"

using namespace Qt::StringLiterals;

InventoryPager::InventoryPager(InventoryController* controller, bool stacked, QWidget* parent)
    : ListPager(stacked, parent), m_controller(controller) {
    setObjectName(u"inventoryPager"_s);
    turnPagesOf(controller);
    if (m_controller) {
        connect(m_controller, &InventoryController::productsChanged, this, &InventoryPager::refresh);
        connect(m_controller, &InventoryController::filtersChanged, this, &InventoryPager::refresh);
    }
    refresh();
}

void InventoryPager::refresh() {
    setPages(m_controller ? m_controller->currentPage() : 1, m_controller ? m_controller->totalPages() : 1);
}

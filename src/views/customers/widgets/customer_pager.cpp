/*
 * Feeds the controller's page and page count to the shared pager, reading both afresh whenever the
 * customers or the filters change.
 */
#include "views/customers/widgets/customer_pager.h"

#include "controllers/customers/customer_controller.h"

#include <QLayout>

using namespace Qt::Literals::StringLiterals;

CustomerPager::CustomerPager(CustomerController* controller, bool stacked, QWidget* parent)
    : ListPager(stacked, parent), m_controller(controller) {
    setObjectName(u"customerPager"_s);
    layout()->setContentsMargins(16, 12, 16, 12);
    turnPagesOf(controller);
    if (m_controller) {
        connect(m_controller, &CustomerController::customersChanged, this, &CustomerPager::refresh);
        connect(m_controller, &CustomerController::filtersChanged, this, &CustomerPager::refresh);
    }
    // The signals report later changes only, so the first numbers are read here.
    refresh();
}

void CustomerPager::refresh() {
    // Without a controller, or after it is destroyed, this shows page 1 of 1.
    setPages(m_controller ? m_controller->page() : 1,
             m_controller ? m_controller->totalPages() : 1);
}

/*
 * Shows the controller's current page and page count in a `ListPager` and follows every
 * `listChanged`.
 */
#include "views/invoice/widgets/invoice_pager.h"

#include "controllers/invoice/invoice_controller.h"

#include <QLayout>

using namespace Qt::Literals::StringLiterals;

InvoicePager::InvoicePager(InvoiceController* controller, bool nextArrow, bool stacked,
                           QWidget* parent)
    : ListPager(stacked, nextArrow, parent), m_controller(controller) {
    setObjectName(u"invoicePager"_s);
    if (!stacked) layout()->setContentsMargins(0, 10, 0, 0);
    turnPagesOf(controller);
    if (m_controller)
        connect(m_controller, &InvoiceController::listChanged, this, &InvoicePager::refresh);
    // The signal reports later changes only, so the first numbers are set here.
    refresh();
}

void InvoicePager::refresh() {
    // Without a controller the pager reads as page 1 of 1.
    setPages(m_controller ? m_controller->currentPage() : 1,
             m_controller ? m_controller->totalPages() : 1);
}

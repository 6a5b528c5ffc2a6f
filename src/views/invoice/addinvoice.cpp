/*
 * Hands Layout one factory per form, in the order mobile, tablet, desktop, and leaves it to Layout
 * to call them.
 */
#include "views/invoice/addinvoice.h"

#include "views/invoice/layout/add_invoice_desktop.h"
#include "views/invoice/layout/add_invoice_mobile.h"
#include "views/invoice/layout/add_invoice_tablet.h"

Addinvoice::Addinvoice(QWidget* parent)
    : Layout([] { return new AddInvoiceMobile; }, [] { return new AddInvoiceTablet; },
             [] { return new AddInvoiceDesktop; }, parent) {
    setObjectName(QStringLiteral("addInvoicePage"));
}

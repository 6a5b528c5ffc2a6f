/*
 * Gives the base Layout one factory per width, in the order mobile, tablet, desktop; each makes a
 * new, parentless view when called.
 */
#include "views/invoice/update_invoice.h"

#include "views/invoice/layout/update_invoice_desktop.h"
#include "views/invoice/layout/update_invoice_mobile.h"
#include "views/invoice/layout/update_invoice_tablet.h"

UpdateInvoice::UpdateInvoice(QWidget* parent)
    : Layout([] { return new UpdateInvoiceMobile; }, [] { return new UpdateInvoiceTablet; },
             [] { return new UpdateInvoiceDesktop; }, parent) {
    setObjectName(QStringLiteral("updateInvoicePage"));
}

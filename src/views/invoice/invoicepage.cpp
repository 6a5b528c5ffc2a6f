/*
 * Hands Layout one factory per invoice list, in the order mobile, tablet, desktop; Layout decides
 * when to call them.
 */
#include "views/invoice/invoicepage.h"

#include "views/invoice/layout/invoice_desktop.h"
#include "views/invoice/layout/invoice_mobile.h"
#include "views/invoice/layout/invoice_tablet.h"

Invoicepage::Invoicepage(QWidget* parent)
    : Layout([] { return new InvoiceMobile; }, [] { return new InvoiceTablet; }, [] { return new InvoiceDesktop; },
             parent) {
    setObjectName(QStringLiteral("invoicePage"));
}

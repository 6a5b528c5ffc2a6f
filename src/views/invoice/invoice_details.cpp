/*
 * Hands Layout one factory per version of the details page, in the order mobile, tablet, desktop,
 * and leaves calling them to Layout.
 */
#include "views/invoice/invoice_details.h"

#include "views/invoice/layout/invoice_details_desktop.h"
#include "views/invoice/layout/invoice_details_mobile.h"
#include "views/invoice/layout/invoice_details_tablet.h"

InvoiceDetails::InvoiceDetails(QWidget* parent)
    : Layout([] { return new InvoiceDetailsMobile; }, [] { return new InvoiceDetailsTablet; },
             [] { return new InvoiceDetailsDesktop; }, parent) {
    setObjectName(QStringLiteral("invoiceDetailsPage"));
}

/*
 * Builds the invoice list through the shared base, choosing its tablet arrangement.
 */
#include "views/invoice/layout/invoice_tablet.h"

InvoiceTablet::InvoiceTablet(QWidget* parent) : InvoiceListLayout(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("invoiceTablet"));
}

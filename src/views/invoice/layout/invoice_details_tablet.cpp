/*
 * Fixes the shared invoice details view to its tablet kind.
 */
#include "views/invoice/layout/invoice_details_tablet.h"

InvoiceDetailsTablet::InvoiceDetailsTablet(QWidget* parent) : InvoiceDetailsView(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("invoiceDetailsTablet"));
}

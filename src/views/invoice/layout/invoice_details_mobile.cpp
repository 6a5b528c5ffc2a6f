/*
 * Fixes the shared invoice details view to its mobile kind.
 */
#include "views/invoice/layout/invoice_details_mobile.h"

InvoiceDetailsMobile::InvoiceDetailsMobile(QWidget* parent) : InvoiceDetailsView(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("invoiceDetailsMobile"));
}

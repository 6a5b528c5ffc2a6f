/*
 * Fixes the shared add-invoice view to its tablet kind.
 */
#include "views/invoice/layout/add_invoice_tablet.h"

AddInvoiceTablet::AddInvoiceTablet(QWidget* parent) : AddInvoiceView(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("addInvoiceTablet"));
}

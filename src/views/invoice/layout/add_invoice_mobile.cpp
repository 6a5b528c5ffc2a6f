/*
 * Fixes the shared add-invoice view to its mobile kind.
 */
#include "views/invoice/layout/add_invoice_mobile.h"

AddInvoiceMobile::AddInvoiceMobile(QWidget* parent) : AddInvoiceView(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("addInvoiceMobile"));
}

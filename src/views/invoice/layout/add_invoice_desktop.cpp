/*
 * Fixes the shared add-invoice view to its desktop kind.
 */
#include "views/invoice/layout/add_invoice_desktop.h"

AddInvoiceDesktop::AddInvoiceDesktop(QWidget* parent) : AddInvoiceView(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("addInvoiceDesktop"));
}

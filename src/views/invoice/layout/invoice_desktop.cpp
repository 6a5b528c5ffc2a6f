/*
 * Fixes the shared invoice list to its desktop kind.
 */
#include "views/invoice/layout/invoice_desktop.h"

InvoiceDesktop::InvoiceDesktop(QWidget* parent) : InvoiceListLayout(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("invoiceDesktop"));
}

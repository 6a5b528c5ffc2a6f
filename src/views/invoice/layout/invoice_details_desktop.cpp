/*
 * Fixes the shared invoice details view to its desktop kind.
 */
#include "views/invoice/layout/invoice_details_desktop.h"

InvoiceDetailsDesktop::InvoiceDetailsDesktop(QWidget* parent) : InvoiceDetailsView(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("invoiceDetailsDesktop"));
}

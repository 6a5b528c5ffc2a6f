/*
 * Builds the payment form through the shared view, choosing its desktop arrangement.
 */
#include "views/invoice/layout/update_invoice_desktop.h"

UpdateInvoiceDesktop::UpdateInvoiceDesktop(QWidget* parent) : UpdateInvoiceView(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("updateInvoiceDesktop"));
}

/*
 * Builds the payment form through the shared view, choosing its mobile arrangement.
 */
#include "views/invoice/layout/update_invoice_mobile.h"

UpdateInvoiceMobile::UpdateInvoiceMobile(QWidget* parent) : UpdateInvoiceView(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("updateInvoiceMobile"));
}

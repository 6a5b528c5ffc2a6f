/*
 * Builds the payment form through the shared view, choosing its tablet arrangement.
 */
#include "views/invoice/layout/update_invoice_tablet.h"

UpdateInvoiceTablet::UpdateInvoiceTablet(QWidget* parent) : UpdateInvoiceView(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("updateInvoiceTablet"));
}

/*
 * Builds the invoice list through the shared base, choosing its mobile arrangement.
 */
#include "views/invoice/layout/invoice_mobile.h"

InvoiceMobile::InvoiceMobile(QWidget* parent) : InvoiceListLayout(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("invoiceMobile"));
}

#pragma once

#include "views/invoice/widgets/update_invoice_view.h"

// The payment form for a mobile width.
class UpdateInvoiceMobile : public UpdateInvoiceView {
    Q_OBJECT
public:
    explicit UpdateInvoiceMobile(QWidget* parent = nullptr);
};

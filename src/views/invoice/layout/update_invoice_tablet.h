#pragma once

#include "views/invoice/widgets/update_invoice_view.h"

// The payment form for a tablet width.
class UpdateInvoiceTablet : public UpdateInvoiceView {
    Q_OBJECT
public:
    explicit UpdateInvoiceTablet(QWidget* parent = nullptr);
};

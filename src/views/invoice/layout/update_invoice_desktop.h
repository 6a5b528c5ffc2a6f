#pragma once

#include "views/invoice/widgets/update_invoice_view.h"

// The payment form for a desktop width.
class UpdateInvoiceDesktop : public UpdateInvoiceView {
    Q_OBJECT
public:
    explicit UpdateInvoiceDesktop(QWidget* parent = nullptr);
};

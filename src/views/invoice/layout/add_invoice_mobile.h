#pragma once

#include "views/invoice/widgets/add_invoice_view.h"

// The add-invoice form for a mobile width.
class AddInvoiceMobile : public AddInvoiceView {
    Q_OBJECT
public:
    explicit AddInvoiceMobile(QWidget* parent = nullptr);
};

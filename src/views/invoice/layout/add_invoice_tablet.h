#pragma once

#include "views/invoice/widgets/add_invoice_view.h"

// The add-invoice form for a tablet width.
class AddInvoiceTablet : public AddInvoiceView {
    Q_OBJECT
public:
    explicit AddInvoiceTablet(QWidget* parent = nullptr);
};

#pragma once

#include "views/invoice/widgets/add_invoice_view.h"

// The add-invoice form for a desktop width.
class AddInvoiceDesktop : public AddInvoiceView {
    Q_OBJECT
public:
    explicit AddInvoiceDesktop(QWidget* parent = nullptr);
};

#pragma once

#include "views/invoice/layout/invoice_list_layout.h"

// The invoice list for a mobile width.
class InvoiceMobile : public InvoiceListLayout {
    Q_OBJECT
public:
    explicit InvoiceMobile(QWidget* parent = nullptr);
};

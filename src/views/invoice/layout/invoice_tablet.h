#pragma once

#include "views/invoice/layout/invoice_list_layout.h"

// The invoice list for a tablet width.
class InvoiceTablet : public InvoiceListLayout {
    Q_OBJECT
public:
    explicit InvoiceTablet(QWidget* parent = nullptr);
};

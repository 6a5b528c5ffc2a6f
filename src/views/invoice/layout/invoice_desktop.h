#pragma once

#include "views/invoice/layout/invoice_list_layout.h"

// The invoice list for a desktop width.
class InvoiceDesktop : public InvoiceListLayout {
    Q_OBJECT
public:
    explicit InvoiceDesktop(QWidget* parent = nullptr);
};

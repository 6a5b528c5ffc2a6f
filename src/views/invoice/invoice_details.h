#pragma once

#include "custom/layout/layout.h"

// The page of "/invoice/invoice_details": the invoice the list's "View Invoice" opened.
class InvoiceDetails : public Layout {
    Q_OBJECT
public:
    explicit InvoiceDetails(QWidget* parent = nullptr);
};

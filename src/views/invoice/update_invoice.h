#pragma once

#include "custom/layout/layout.h"

// The page of "/invoice/update_invoice": records a payment against the invoice the list's
// "Update Payment" chose.
class UpdateInvoice : public Layout {
    Q_OBJECT
public:
    explicit UpdateInvoice(QWidget* parent = nullptr);
};

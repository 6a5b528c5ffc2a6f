#pragma once

#include "views/invoice/widgets/invoice_details_view.h"

// The invoice details page for a mobile width.
class InvoiceDetailsMobile : public InvoiceDetailsView {
    Q_OBJECT
public:
    explicit InvoiceDetailsMobile(QWidget* parent = nullptr);
};

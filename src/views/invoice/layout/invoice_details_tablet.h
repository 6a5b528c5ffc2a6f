#pragma once

#include "views/invoice/widgets/invoice_details_view.h"

// The invoice details page for a tablet width.
class InvoiceDetailsTablet : public InvoiceDetailsView {
    Q_OBJECT
public:
    explicit InvoiceDetailsTablet(QWidget* parent = nullptr);
};

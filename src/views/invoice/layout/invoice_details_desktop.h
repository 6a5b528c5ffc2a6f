#pragma once

#include "views/invoice/widgets/invoice_details_view.h"

// The invoice details page for a desktop width.
class InvoiceDetailsDesktop : public InvoiceDetailsView {
    Q_OBJECT
public:
    explicit InvoiceDetailsDesktop(QWidget* parent = nullptr);
};

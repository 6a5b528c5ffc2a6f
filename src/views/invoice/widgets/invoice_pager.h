#pragma once

#include "custom/widgets/list_pager.h"

#include <QPointer>

class InvoiceController;

// "Previous", the page numbers and "Next" under the invoice table. The desktop's "Next" carries a
// forward arrow after its text; the narrow layouts' has none. On a phone the buttons stand side
// by side above the numbers, where one row does not fit.
class InvoicePager : public ListPager {
    Q_OBJECT
public:
    InvoicePager(InvoiceController* controller, bool nextArrow, bool stacked,
                 QWidget* parent = nullptr);

private:
    void refresh();

    QPointer<InvoiceController> m_controller;
};

#pragma once

#include "models/invoice/invoicemodel.h"

#include <QCoroTask>

class InvoiceController;

// What the invoice list layouts ask of the user before acting.
namespace InvoiceListActions {

// The delete confirmation; deletes only when the user answers "Delete".
QCoro::Task<void> _confirmDeleteInvoice(InvoiceController* controller, Invoicemodel invoice);

// The issue-date range picker, from 1 January ten years back to 1 January next year, opened on
// the current range or the last seven days; a chosen range becomes the filter.
QCoro::Task<void> _pickDateRange(InvoiceController* controller);

}  // namespace InvoiceListActions

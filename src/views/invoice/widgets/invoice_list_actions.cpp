/*
 * Two coroutines that put a question to the user and pass the answer to the controller. Each holds
 * the controller through a QPointer, since it may be destroyed while a dialog is open.
 */
#include "views/invoice/widgets/invoice_list_actions.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/date_picker_dialog.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace InvoiceListActions {

// The invoice is taken by value so that the suspended coroutine owns its copy.
QCoro::Task<void> _confirmDeleteInvoice(InvoiceController* controller, Invoicemodel invoice) {
    QPointer<InvoiceController> c(controller);
    if (c) co_await c->confirmDeleteInvoice(std::move(invoice));
}

QCoro::Task<void> _pickDateRange(InvoiceController* controller) {
    QPointer<InvoiceController> c(controller);
    if (!c) co_return;
    const QDate today = QDate::currentDate();
    const QDate first(today.year() - 10, 1, 1);
    const QDate last(today.year() + 1, 1, 1);
    // Calendar days: a range never starts a day early across a clock change.
    DateRangePickerDialog::Range initial{today.addDays(-7), today};
    // A range with only one end set is ignored and the default stays.
    if (c->rangeStart() && c->rangeEnd()) initial = {*c->rangeStart(), *c->rangeEnd()};
    const auto picked = co_await DateRangePickerDialog::ask(initial, first, last);
    if (picked && c) c->setDateRange(picked->start, picked->end);
}

}  // namespace InvoiceListActions

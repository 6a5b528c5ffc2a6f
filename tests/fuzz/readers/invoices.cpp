// Invoices: the list, one invoice in full, its lines, creation, deletion and recorded payments.

#include "fuzz_reader.h"

#include "controllers/invoice/invoice_controller.h"
#include "models/invoice/invoicemodel.h"
#include "models/invoice/item_model.h"
#include "platform/api_config.h"
#include "repo/api_call.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_list_answer.h"
#include "repo/invoice/invoice_repository.h"

#include <QDate>

namespace {

// What the invoice list, the details page and the reminder show of an invoice.
void showInvoice(const Invoicemodel& invoice) {
    // The number is checked as text with whatever id the input produced, including zero or a
    // negative one.
    Fuzz::requireText(InvoiceController::formatInvoiceNo(invoice.id), "the invoice number");
    // The day is fixed so that the same input gives the same status on every run; paymentStatus()
    // would follow the clock and make a finding hard to repeat.
    Fuzz::requireText(invoice.paymentStatusOn(QDate(2026, 8, 20)), "the payment status");
    (void)invoice.dueDay();
    (void)InvoiceController::formatMoney(invoice.total() - invoice.amountPaid);
    (void)InvoiceController::isFullyPaidInvoice(invoice);
    (void)InvoiceController::reminderBody(invoice);
    (void)invoice.toJson().toJson();
}

void showInvoices(const QList<Invoicemodel>& list) {
    for (const Invoicemodel& invoice : list) showInvoice(invoice);
}

// A fixed invoice for the add request, so that the fuzzed part is the answer and not what is sent.
// Its one line comes to 2 × 300 = 600.
Invoicemodel someInvoice() {
    Invoicemodel invoice;
    invoice.customerName = QStringLiteral("Ngozi Eze");
    invoice.customerEmail = QStringLiteral("ngozi@example.test");
    invoice.issueDate = QStringLiteral("2026-08-01");
    invoice.dueDate = QStringLiteral("2026-08-31");
    ItemModel line;
    // The product is named twice, as the text "1" here and as the number 1 in productId; keep the
    // two in step.
    line.product.id = QStringLiteral("1");
    line.productId = 1;
    line.quantity = 2;
    line.unitPrice = 300;
    invoice.items = {line};
    return invoice;
}

// The payment that repo.invoices.record_payment sends, with a set date and time in place of the
// current one, so that runs do not differ.
InvoiceRepository::PaymentRecord somePayment() {
    InvoiceRepository::PaymentRecord record;
    record.invoiceId = 1;
    record.amountPaid = 1200;
    record.paymentMethod = QStringLiteral("Cash");
    record.paymentDate = QDateTime(QDate(2026, 8, 2), QTime(10, 0));
    return record;
}

// The repo entries pair a call with the statuses to answer it with. Where a function follows, it
// must accept what the call returns, as showInvoices does for the list.
const Fuzz::Readers kReaders{
    {"models.invoice", "invoices",
     Fuzz::objects([](const QJsonObject& o) { showInvoice(Invoicemodel::fromJson(o, ApiConfig::baseUrl())); })},
    {"models.invoice_list", "invoices", Fuzz::json([](const QJsonValue& v) {
         // The list may come bare or under "data". An object without that member gives an
         // undefined value, which is not an array, so nothing is read from it.
         const QJsonValue data = v.isObject() ? v.toObject().value(QLatin1StringView("data")) : v;
         if (data.isArray()) showInvoices(Invoicemodel::listFromJson(data.toArray(), ApiConfig::baseUrl()));
     })},
    {"models.invoice_item", "invoices.details", Fuzz::objects([](const QJsonObject& o) {
         const ItemModel line = ItemModel::fromJson(o, ApiConfig::baseUrl());
         (void)InvoiceController::formatMoney(line.total());
         (void)line.toJson().toJson();
     })},
    {"repo.invoices.list_bytes", "invoices", Fuzz::bytes([](const QByteArray& input) {
         // The reader straight from the bytes gives what the document gives, or leaves it alone.
         const auto fast = InvoiceListAnswer::readUsual(input, ApiConfig::baseUrl());
         // The byte reader may decline any input, and that is no finding. The comparison below
         // applies once it claims to have read the list.
         if (!fast) return;
         ApiResponse response;
         response.status = 200;
         response.body = input;
         // Declared outside the try block because the comparison after it still needs the list.
         QList<Invoicemodel> reference;
         try {
             reference = InvoiceListAnswer::readThroughDocument(response, ApiConfig::baseUrl());
         } catch (const AppError&) {
             // The byte reader has already accepted these bytes at this point, so an AppError from
             // the document means that the two disagree on what is a readable answer.
             Fuzz::report(QStringLiteral("the byte reader read an answer the document refuses"));
         }
         // Whole lists are compared, so a difference in the number or order of the invoices counts
         // as much as one in a field.
         if (*fast != reference) Fuzz::report(QStringLiteral("the byte reader and the document read different invoices"));
         showInvoices(*fast);
     })},
    {"api.refusal_text", "failures", Fuzz::bytes([](const QByteArray& input) {
         ApiResponse response;
         response.status = 422;
         response.body = input;
         Fuzz::requireText(ApiCall::refusalText(response, QStringLiteral("Failed")), "the refusal");
         // The same refusal is read again with PlainBody::AsText, so both the default and this
         // treatment of the body must give acceptable text.
         Fuzz::requireText(ApiCall::refusalText(response, QStringLiteral("Failed"), ApiCall::PlainBody::AsText),
                           "the refusal");
     })},
    {"repo.invoices.list", "invoices",
     Fuzz::answers([] { return InvoiceRepository().fetchAllInvoices(); }, {200, 500}, showInvoices)},
    {"repo.invoices.details", "invoices.details",
     Fuzz::answers([] { return InvoiceRepository().fetchInvoiceById(1); }, {200, 404}, showInvoice)},
    {"repo.invoices.delete", "invoices.write",
     Fuzz::answers([] { return InvoiceRepository().deleteInvoice(2); }, {200, 204, 404})},
    {"repo.invoices.record_payment", "invoices.write",
     Fuzz::answers([] { return InvoiceRepository().recordPayment(somePayment()); }, {200, 422})},
    {"repo.invoices.add", "invoices.write",
     Fuzz::answers([] { return AddInvoiceRepository().addInvoice(someInvoice()); }, {201, 422},
                   [](const std::optional<Invoicemodel>& invoice) {
                       // addInvoice may succeed without handing back an invoice, so an empty
                       // optional is accepted and shows nothing.
                       if (invoice) showInvoice(*invoice);
                   })},
};

}  // namespace

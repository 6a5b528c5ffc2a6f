// Recorded sales: the history list, the sold lines and the answer to a new sale.

#include "fuzz_reader.h"

#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "models/transaction/transaction.h"
#include "models/transaction/transaction_item.h"
#include "models/transaction/transaction_product.h"
#include "repo/transaction/transaction_repo.h"

namespace {

// What the history rows, the search, the details dialog and the receipt show of a sale.
void showSale(const Transaction& t) {
    // The sale number must be acceptable text for any id the input gives, so it is checked and not
    // just computed.
    Fuzz::requireText(Transaction::formatTransactionId(t.id), "the sale number");
    (void)t.paymentMethodLabel();
    (void)t.statusOrDefault();
    (void)t.displayTotalQuantity();
    (void)MoneyFormat::grouped(t.totalAmount);
    (void)MoneyFormat::groupedSpaced(t.subtotal());
    // The line totals come from displayLineItems, the lines as the screens show them, and not from
    // the raw items of the sale.
    for (const TransactionLineItem& line : t.displayLineItems())
        (void)MoneyFormat::grouped(line.lineTotal);
    (void)DateFormat::dayMonthYearTime(t.dateTime());
    (void)DateFormat::clock(t.dateTime());
}

// The list reader uses the same checks as the single sale, so a new display call belongs in
// showSale and then covers both.
void showSales(const QList<Transaction>& list) {
    for (const Transaction& t : list) showSale(t);
}

// The request is fixed so that the answer alone varies. The total agrees with the lines: 2 × 5000
// + 1 × 500 = 10500. Change them together.
CreateTransactionRequest someSale() {
    CreateTransactionRequest request;
    request.totalAmount = 10500;
    request.paymentMethod = QStringLiteral("cash");
    request.items = {{7, 2, 5000}, {9, 1, 500}};
    return request;
}

// The models entries feed JSON objects straight to fromJson, while the repo entries go through a
// repository call with a good and a failing status.
const Fuzz::Readers kReaders{
    {"models.transaction", "sales",
     Fuzz::objects([](const QJsonObject& o) { showSale(Transaction::fromJson(o)); })},
    {"models.transaction_item", "sales.items", Fuzz::objects([](const QJsonObject& o) {
         // The line amount is multiplied here from the quantity and price just read, so extreme
         // values of either reach the formatter.
         const TransactionItem item = TransactionItem::fromJson(o);
         (void)MoneyFormat::grouped(item.quantity * item.unitPrice);
     })},
    {"models.transaction_product", "sales.items",
     Fuzz::objects([](const QJsonObject& o) { (void)TransactionProduct::fromJson(o); })},
    {"repo.sales.create", "sales.create",
     Fuzz::answers([] { return TransactionRepo().createTransaction(someSale()); }, {201, 422},
                   [](const Transaction& t) { showSale(t); })},
    {"repo.sales.list", "sales",
     Fuzz::answers([] { return TransactionRepo().fetchTransactionList(); }, {200, 500}, showSales)},
    {"repo.sales.items", "sales.items",
     Fuzz::answers([] { return TransactionRepo().fetchTransactionItems(); }, {200, 500})},
};

}  // namespace

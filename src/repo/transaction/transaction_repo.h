#pragma once

#include "models/transaction/transaction.h"
#include "models/transaction/transaction_item.h"
#include "repo/transaction/create_transaction_request.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

// Sales on the server: POST "/api/createTransaction" records one; GET "/api/allTransaction" (the
// sales) and GET "/api/allTransProduct" (every sold line of the business) read them back.
class TransactionRepo : public QObject {
    Q_OBJECT
public:
    explicit TransactionRepo(QObject* parent = nullptr) : QObject(parent) {}

    // Sends the sale. An answer 200 or 201 means the server recorded it: the result is the
    // transaction it answered with ("data", or the whole body when there is no "data"). Every
    // failure carries "Error creating transaction: " and the text form of what failed: another
    // answer throws AppError with the answer's "message", else its "error", else "Transaction
    // creation failed"; no answer throws a NetworkFailure of its kind; a 200 or 201 whose body or
    // "data" cannot be read as a transaction throws UnreadWriteAnswer (the sale may have been
    // recorded).
    QCoro::Task<Transaction> createTransaction(CreateTransactionRequest request);

    // Only an answer 200 is success; its "data" must be a list of objects (a missing or null
    // "data" is an empty list). Any failure throws AppError "Error fetching transaction list: "
    // followed by the reason ("Failed to load transactions: " and the status for another
    // answer). One wrongly typed sale fails the whole list.
    QCoro::Task<QList<Transaction>> fetchTransactionList();
    // The same for the sold lines: "Error fetching transaction items: ",
    // "Failed to load transaction items: ".
    QCoro::Task<QList<TransactionItem>> fetchTransactionItems();

    static inline const QString kErrorPrefix = QStringLiteral("Error creating transaction: ");
    static inline const QString kFallbackReason = QStringLiteral("Transaction creation failed");
};

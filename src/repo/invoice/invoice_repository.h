#pragma once

#include "models/invoice/invoicemodel.h"
#include "repo/write_outcome.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

// Existing invoices on the server: the list, one invoice in full, deletion and the recording of a
// payment. One request per operation, sent with the session's bearer token; nothing is retried.
class InvoiceRepository : public QObject {
    Q_OBJECT
public:
    // A payment to record against an invoice.
    struct PaymentRecord {
        std::optional<qint64> invoiceId;
        double amountPaid = 0;  // the invoice's new amount paid
        QString paymentMethod;  // "Cash", "Transfer", "POS" or "Card"
        QDateTime paymentDate;  // sent as local time without a zone
    };

    explicit InvoiceRepository(QObject* parent = nullptr) : QObject(parent) {}

    // GET "/api/invoice": the invoices under "data", in the server's order (none when "data" is
    // missing or null). Fails with "User not authenticated" before sending without a token; every
    // other failure reads "Error fetching invoices: " and the cause ("Failed to load invoices: "
    // and the status for an answer other than 200).
    QCoro::Task<QList<Invoicemodel>> fetchAllInvoices();

    // GET "/api/invoiceDetails/<id>": the invoice under "data" of an answer 200. Another status
    // fails with "Failed to fetch invoice: " and the code (RecordGone for 404: the invoice was
    // deleted); other failures with their own texts.
    QCoro::Task<Invoicemodel> fetchInvoiceById(qint64 id);

    // DELETE "/api/deleteInvoice/<id>": true on 200 or 204. Otherwise fails with what the answer
    // says (see ApiCall::refusalText), "Invoice not found (it may have been deleted already)."
    // when the server holds no such invoice, else "Failed to delete invoice". Without an answer,
    // a NetworkFailure: not sent, or sent and its answer lost (an unknown outcome). A 200 or 204
    // whose body is neither empty nor JSON is no answer of the server's: UnreadWriteAnswer.
    QCoro::Task<bool> deleteInvoice(qint64 id);

    // POST "/api/createRecord/<id>" with "invoiceId", "amountPaid", "paymentMethod",
    // "paymentDate" and "company_id", in that order. Stored when the server answered 200 or
    // 201 with an empty or JSON body. Fails with "User not authenticated" before sending without
    // a token; with kPaymentFailed without a company id or an invoice id (nothing sent), for any
    // other answer and when the request did not leave (a NetworkFailure); with a NetworkFailure
    // whose outcome is unknown when the request was sent and its answer was lost, cut short or
    // pointed elsewhere, and with UnreadWriteAnswer for a 200 or 201 whose body is not the
    // server's (an HTML page, JSON cut short, binary).
    QCoro::Task<void> recordPayment(PaymentRecord record);

    // The body recordPayment sends.
    static QByteArray paymentBody(const PaymentRecord& record, qint64 companyId);

    static inline const QString kNotFound =
        QStringLiteral("Invoice not found (it may have been deleted already).");
    static inline const QString kDeleteFailed = QStringLiteral("Failed to delete invoice");
    static inline const QString kPaymentFailed = QStringLiteral("Payment update failed");
};

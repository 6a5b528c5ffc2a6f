#pragma once

#include "models/invoice/invoicemodel.h"
#include "platform/http_client.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

// The creation of an invoice: POST "/api/createInvoice".
class AddInvoiceRepository : public QObject {
    Q_OBJECT
public:
    explicit AddInvoiceRepository(QObject* parent = nullptr) : QObject(parent) {}

    // Sends the invoice and gives the created one back. Fails before sending with "User not
    // authenticated" without a token, "Company ID not found" without a company id in the
    // signed-in user, and parseInvoiceDate's failure for an unreadable date.
    //
    // An answer 200 or 201 gives the created invoice ("invoice", else "data", else the whole
    // answer); one whose body says it failed ("status": "error") is refused with its message;
    // one whose created invoice cannot be read (a page that is not the server's, JSON cut short,
    // an answer of another shape) fails as UnreadWriteAnswer: the invoice may have been created.
    // Another answer fails with its "message", "error", first entry of "errors" or first element
    // of a list, else "Failed to add invoice"; an answer that is not JSON fails with the reading
    // error.
    QCoro::Task<Invoicemodel> addInvoice(Invoicemodel invoice);

    // The created invoice of an answer 200 or 201; AppError when the answer holds none that
    // Invoicemodel::fromJson reads.
    static Invoicemodel createdInvoice(const ApiResponse& response);

    // The body addInvoice sends: "company_id", "customerName", "customerPhoneNumber",
    // "customerEmail", "issueDate", "dueDate", "amountPaid", "totalAmount" and "items" (each
    // line's "product_id" as the product's id text, "quantity" and "unit_price"), in that order.
    static QByteArray requestBody(const Invoicemodel& invoice, qint64 companyId);

    // An invoice date as the server takes it: a date as it is; a text up to its first " at"
    // (a time of day may follow), trimmed, read as "yyyy-MM-dd", else "dd/MM/yyyy". Throws
    // AppError for a blank or unreadable text, or a value of another kind.
    static QDate parseInvoiceDate(const QVariant& value);

    static inline const QString kFallback = QStringLiteral("Failed to add invoice");
};

#pragma once

#include "controllers/reread_before_write.h"
#include "models/invoice/invoicemodel.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class InvoiceController;

// Recording a payment from the payment form of an InvoiceController, step by step: the form's
// checks, the question before a lower amount paid, the invoice read again just before sending,
// the write, and what is told of its outcome.
class InvoicePayment {
public:
    static QCoro::Task<void> record(InvoiceController* controller);

    // The record RereadBeforeWrite keeps an invoice's amount paid under.
    static QString figureRecord(qint64 invoiceId);

private:
    struct Request {
        Invoicemodel invoice;
        double amount = 0;
        QString method;
    };
    using Self = QPointer<InvoiceController>;

    // The form as a payment to send; none (with the reason told) when a check fails.
    static std::optional<Request> checkForm(InvoiceController& c);
    // True when the amount does not lower what is paid, or the user confirmed lowering it.
    static QCoro::Task<bool> mayLower(const Self& self, const Request& request);
    // True when the invoice as read again still has the amount paid the form started from.
    static QCoro::Task<bool> stillAsRead(const Self& self, const Request& request, quint64 session);
    // The form after the invoice was found changed on the server meanwhile.
    static void showChanged(InvoiceController& c, const Request& request,
                            const RereadBeforeWrite::Result<Invoicemodel>& found);
    static QCoro::Task<void> send(const Self& self, const Request& request, quint64 session);
    static QCoro::Task<void> tellStored(const Self& self, const Request& request, quint64 session);

    // What the form says when the amount paid went from `before` to `now` meanwhile;
    // `ownUnknown`: after the user's own payment whose outcome was not learnt.
    static QString changedMeanwhileText(double before, double now, bool fullyPaid, bool ownUnknown);
    // What it says when the user's own earlier payment was stored and already paid is `now`;
    // with `checkAmount`, the form still holds a further change to check.
    static QString ownPaymentStoredText(double now, bool checkAmount);
};

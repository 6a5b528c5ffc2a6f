#pragma once

#include "controllers/reread_before_write.h"
#include "models/invoice/invoicemodel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class AuthTextController;
class InvoiceRepository;

// The payment form of the invoice pages and the recording of its payment, step by step: the
// form's checks, the question before a lower amount paid, the invoice read again just before
// sending, the write, and what is told of its outcome.
class InvoicePayment {
public:
    // What the payment reads of the invoice list and the details page, and what it tells back.
    class Invoices {
    public:
        virtual InvoiceRepository* repo() = 0;
        // Reads the list again; true when it was read. The invoices as last read.
        virtual QCoro::Task<bool> reloadList() = 0;
        virtual const QList<Invoicemodel>& allInvoices() const = 0;
        // After a write whose outcome is unknown: reads the list again (the form, when it is on
        // invoice `id`, then shows its listed copy) and the details page's invoice when it is
        // `id`. False when the list could not be read.
        virtual QCoro::Task<bool> rereadAfterWrite(qint64 id) = 0;
        // An invoice as just read puts its figures in the list and the details page; one the
        // server no longer holds leaves the list.
        virtual void showReadInList(const Invoicemodel& fresh) = 0;
        virtual void dropFromList(qint64 id) = 0;
        // Whether the details page shows invoice `id`, and that invoice as read.
        virtual bool showsDetailsOf(qint64 id) const = 0;
        virtual void showDetails(qint64 id, const Invoicemodel& fresh) = 0;
        // The form's invoice, method, date, notice or sending state changed.
        virtual void paymentFormChanged() = 0;

    protected:
        ~Invoices() = default;
    };

    static inline const QString kAmountAboveTotal =
        QStringLiteral("The amount is more than the invoice total");
    // Before the reason the invoice could not be read just before sending.
    static inline const QString kNotReadAgain =
        QStringLiteral("The invoice could not be read again, so the payment was not sent: ");

    // `owner` is the invoice pages' object: the form's amount field is its child, and nothing is
    // told back once it is gone.
    InvoicePayment(QObject* owner, Invoices& invoices);

    // ---- the form
    std::optional<Invoicemodel> invoice() const { return m_invoice; }
    AuthTextController* amountPaid() const { return m_amountPaid; }
    QString method() const { return m_method; }
    void setMethod(const QString& method);
    std::optional<QDateTime> date() const { return m_date; }
    bool isUpdating() const { return m_isUpdating; }
    // A payment of invoice `invoiceId` is being read again or sent.
    bool isPaying(qint64 invoiceId) const;
    QString notice() const { return m_notice; }
    bool isFullyPaid() const;
    // No method chosen and the date now, without telling (the invoice pages' start).
    void start();
    // Fills the form for `invoice` and opens its page, "/invoice/update_invoice". While a payment
    // is on its way the form stays as it is, and its page opens again when it was left.
    void open(const Invoicemodel& invoice);
    // Empties the form.
    void reset();
    // The list as read again holds `listed`: the form shows it when it is on that invoice.
    void showListed(const Invoicemodel& listed);

    // Checks the form and records the payment, each step as the class comment tells. An amount
    // above the invoice's total is refused with kAmountAboveTotal; one below what is already
    // paid is sent only after the user confirms lowering it. Just before sending, the invoice is
    // read again: when its amount paid changed meanwhile, nothing is sent and the form shows the
    // new figure with notice(). Once recorded, the form's page closes.
    QCoro::Task<void> record();

    // The record RereadBeforeWrite keeps an invoice's amount paid under.
    static QString figureRecord(qint64 invoiceId);
    // A payment recorded after its form's page was left: "Payment of the invoice INV-00012
    // updated successfully".
    static QString storedAfterLeavingText(qint64 invoiceId);

private:
    struct Request {
        Invoicemodel invoice;
        double amount = 0;
        QString method;
    };

    void setUpdating(bool updating);
    void setNotice(const QString& text);
    // The form as a payment to send; none (with the reason told) when a check fails.
    std::optional<Request> checkForm() const;
    // True when the amount does not lower what is paid, or the user confirmed lowering it.
    QCoro::Task<bool> mayLower(const Request& request);
    // True when the invoice as read again still has the amount paid the form started from.
    QCoro::Task<bool> stillAsRead(const Request& request, quint64 session);
    // The form after the invoice was found changed on the server meanwhile.
    void showChanged(const Request& request, const RereadBeforeWrite::Result<Invoicemodel>& found);
    QCoro::Task<void> send(const Request& request, quint64 session);
    QCoro::Task<void> tellStored(const Request& request, quint64 session);

    // What the form says when the amount paid went from `before` to `now` meanwhile;
    // `ownUnknown`: after the user's own payment whose outcome was not learnt.
    static QString changedMeanwhileText(double before, double now, bool fullyPaid, bool ownUnknown);
    // What it says when the user's own earlier payment was stored and already paid is `now`;
    // with `checkAmount`, the form still holds a further change to check.
    static QString ownPaymentStoredText(double now, bool checkAmount);

    QPointer<QObject> m_owner;
    Invoices& m_invoices;

    std::optional<Invoicemodel> m_invoice;
    AuthTextController* m_amountPaid;
    QString m_method;
    std::optional<QDateTime> m_date;
    bool m_isUpdating = false;
    bool m_isAskingToLower = false;  // the question before a lower amount paid is open
    QString m_notice;
    int m_formEntry = 0;  // the navigation entry of the form's page; 0 when not open
};

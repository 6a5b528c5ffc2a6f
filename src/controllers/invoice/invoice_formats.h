#pragma once

#include "models/invoice/invoicemodel.h"

#include <QDate>
#include <QString>

#include <exception>
#include <optional>

// How the invoice pages write and read numbers, amounts and days, the reminder's words and
// what they say of a write whose answer was lost.
class InvoiceFormats {
public:
    static inline const QString kNoDate = QStringLiteral("MM/DD/YYYY");

    static QString formatInvoiceNo(qint64 id);  // 42 -> "INV-00042"
    static QString formatMoney(double amount);  // "₦ 1,234.50", "-₦ 20.00"
    // As formatMoney, the sign and its figure joined by a no-break space: kept on one line in
    // a text that wraps.
    static QString formatMoneyUnbroken(double amount);
    static QString formatBackendDate(const QString& text);  // "2024-05-01..." -> "05/01/2024"
    static QString formatDate(const QDate& date);           // "MM/dd/yyyy"; kNoDate for none
    static std::optional<QDate> parseBackendDate(const QString& text);  // strict "yyyy-MM-dd"
    static double parseMoney(const QString& text);     // "," and "₦" removed; 0 when unreadable
    static QString _toBackendDate(const QDate& date);  // "yyyy-MM-dd"

    // After a write whose outcome is unknown: "No answer came through; " `what`, then where to
    // check, as the list was reloaded or not.
    static QString outcomeUnknownText(const QString& what, bool listRead);

    // Why an invoice could not be read again before a write: a failure of the transport in our
    // sentence for its kind, an answer that is not the server's as such, else its message.
    static QString readFailureText(const std::exception& error);

    // The reminder's subject and body for an invoice.
    static QString reminderSubject(const Invoicemodel& invoice);
    static QString reminderBody(const Invoicemodel& invoice);

    // Paid by its status, or by an amount paid that reaches a total above zero.
    static bool isFullyPaidInvoice(const Invoicemodel& invoice);
};

/*
 * Turns invoice ids, amounts and days into the text the invoice pages show, and reads amounts and
 * server dates back from text. The functions keep no state. Amounts go through MoneyFormat and
 * displayed days through DateFormat, and unreadable input gives a fallback value. The reminder
 * takes its number, dates and sums from these same functions, so its figures read as they do
 * elsewhere.
 */
#include "controllers/invoice/invoice_formats.h"

#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "repo/api_failure.h"
#include "utils/error_text.h"

using namespace Qt::Literals::StringLiterals;

QString InvoiceFormats::formatInvoiceNo(qint64 id) {
    // The magnitude as unsigned: the most negative id has no positive counterpart in qint64.
    const quint64 magnitude = id < 0 ? 0 - quint64(id) : quint64(id);
    // Five is a minimum width, not a limit: 42 gives "00042" and 123456 keeps its six digits. The
    // sign is added after the padding, so -42 reads "INV--00042".
    const QString digits = QString::number(magnitude).rightJustified(5, u'0');
    return u"INV-"_s + (id < 0 ? u"-"_s : QString()) + digits;
}

QString InvoiceFormats::formatMoney(double amount) {
    return MoneyFormat::currency(amount);
}

QString InvoiceFormats::formatMoneyUnbroken(double amount) {
    // Relies on the currency text having an ordinary space after the sign; with other spacing
    // nothing is replaced.
    return formatMoney(amount).replace(u"₦ "_s, u"₦\u00A0"_s);
}

QString InvoiceFormats::outcomeUnknownText(const QString& what, bool listRead) {
    return u"No answer came through; "_s + what +
           (listRead ? u" The invoice list was reloaded: check it before trying again."_s
                     : u" Check the invoice list before trying again."_s);
}

QString InvoiceFormats::readFailureText(const std::exception& error) {
    if (ApiFailure::of(error).source == ApiFailure::Source::Unreadable)
        return u"The server's answer could not be read."_s;
    return ErrorText::of(error);
}

std::optional<QDate> InvoiceFormats::parseBackendDate(const QString& text) {
    const QString t = text.trimmed();
    // The length is tested first: it keeps the fixed positions read here and in `number` inside
    // the text.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    // Read by hand, as QDate::fromString(t, "yyyy-MM-dd") reads it: the list writes the dates of
    // every invoice it shows at each refill, and Qt's format parser takes microseconds a date.
    const auto number = [&t](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            // Digits can't add up to -1, so it marks a bad field: "2024-+3-05" is refused for its
            // plus sign.
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int dayOfMonth = number(8, 2);
    if (year < 0 || month < 0 || dayOfMonth < 0) return std::nullopt;
    const QDate day(year, month, dayOfMonth);  // no year 0, month 13 or February 30
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString InvoiceFormats::formatBackendDate(const QString& text) {
    // A server's date-time ("2024-03-05T10:20:00Z") shows the day it begins with, as written.
    const auto day = parseBackendDate(QStringView(text).trimmed().left(10).toString());
    // Text without a readable day comes back whole and untrimmed, not as kNoDate.
    return day ? formatDate(*day) : text;
}

QString InvoiceFormats::formatDate(const QDate& date) {
    if (!date.isValid()) return kNoDate;
    return DateFormat::monthDayYear(date);
}

double InvoiceFormats::parseMoney(const QString& text) {
    // Unreadable text and a typed 0 look alike to callers; the payment form refuses both, as it
    // needs an amount above zero.
    return MoneyFormat::parseNaira(text).value_or(0.0);
}

QString InvoiceFormats::_toBackendDate(const QDate& date) {
    return date.toString(u"yyyy-MM-dd"_s);
}

QString InvoiceFormats::reminderSubject(const Invoicemodel& invoice) {
    return u"Payment Reminder: "_s + formatInvoiceNo(invoice.id);
}

QString InvoiceFormats::reminderBody(const Invoicemodel& invoice) {
    const QString number = formatInvoiceNo(invoice.id);
    const double total = invoice.total();
    const double paid = invoice.amountPaid;
    return u"Hello "_s + invoice.customerName + u",\n\n"_s +
           u"This is a friendly reminder about your invoice ("_s + number + u").\n\n"_s +
           u"Issue Date: "_s + formatBackendDate(invoice.issueDate) + u"\n"_s + u"Due Date: "_s +
           formatBackendDate(invoice.dueDate) + u"\n\n"_s + u"Total: "_s + formatMoney(total) +
           u"\n"_s + u"Paid: "_s + formatMoney(paid) + u"\n"_s + u"Balance: "_s +
           formatMoney(total - paid) + u"\n\n"_s +
           u"Kindly complete payment at your earliest convenience.\n\n"_s + u"Thank you.\n"_s;
}

bool InvoiceFormats::isFullyPaidInvoice(const Invoicemodel& invoice) {
    if (invoice.paymentStatus().trimmed().toLower() == "paid"_L1) return true;
    const double total = invoice.total();
    // Without the test on the total, an invoice of 0 with nothing paid would pass, as 0 >=
    // -0.0001. The tolerance absorbs rounding in doubles: 99.99995 paid of 100 counts as full,
    // 99.99 does not.
    return total > 0 && invoice.amountPaid >= total - 0.0001;
}

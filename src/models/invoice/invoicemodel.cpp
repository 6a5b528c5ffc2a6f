/*
 * Reads invoices from JSON, writes them back, and works out their amounts and payment status.
 * listFromJson sends each element through the memo form of fromJson, which splits the scalars from
 * "items", hands the scalars to fromFields and the lines to ItemModel. One ReadMemo passes through
 * the whole list, so lines of different invoices share products and time stamps. An unreadable
 * scalar falls back to a default, while a malformed "items" or line throws and ends the whole
 * read. Subtotal, tax and discount are not stored but computed from the lines on each call.
 */
#include "models/invoice/invoicemodel.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
using F = InvoiceFields;

// The first of `members` that is present and not null.
const JsonMember* first(const InvoiceFields& fields, std::initializer_list<F::Member> members) {
    // The order of `members` is the order of precedence. A null spelling is passed over for the
    // next one, but an empty text counts as present and ends the search. The result points into
    // `fields`, so it must not outlive them.
    for (F::Member m : members)
        if (!fields.member[m].absent()) return &fields.member[m];
    return nullptr;
}

// Whole numbers: a number cut towards zero, else its text read as a whole number, else 0.
qint64 integerOf(const JsonMember* m) {
    if (!m) return 0;
    if (m->value.isDouble()) {
        const double d = std::trunc(m->value.toDouble());
        // The bound lies just under the largest qint64 (about 9.22e18), because casting a larger
        // double is undefined. Such numbers give 0, while 12.9 gives 12 and -12.9 gives -12.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return qint64(d);
    }
    bool ok = false;
    // Texts are not cut as numbers are: " 12 " gives 12, but "12.9" does not parse and gives 0.
    const qint64 n = m->textForm().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Reals: a number, else its text read as a decimal number; none when that fails.
std::optional<double> realOf(const JsonMember* m) {
    return m ? m->number() : std::nullopt;
}

QString textOf(const JsonMember* m) { return m ? m->textForm() : QString(); }

// A strict "yyyy-MM-dd" or "MM/dd/yyyy": the whole text, and a day that exists.
std::optional<QDate> strictDay(QStringView s, bool monthFirst) {
    // Both forms are exactly ten characters long, so the fixed positions below need no further
    // bounds checks.
    if (s.size() != 10) return std::nullopt;
    auto digits = [&](qsizetype at, int count) {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = s[at + i].unicode();
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    int year, month, day;
    if (!monthFirst) {
        if (s[4] != u'-' || s[7] != u'-') return std::nullopt;
        year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    } else {
        if (s[2] != u'/' || s[5] != u'/') return std::nullopt;
        month = digits(0, 2), day = digits(3, 2), year = digits(6, 4);
    }
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    // Digits in the right places are not enough: "02/30/2024" passes every check above and is
    // refused here, as QDate knows the length of each month.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}
}  // namespace

Invoicemodel Invoicemodel::fromJson(const QJsonObject& json, const QString& apiBase) {
    ItemModel::ReadMemo memo(apiBase);
    return fromJson(json, memo);
}

Invoicemodel Invoicemodel::fromJson(const QJsonObject& json, ItemModel::ReadMemo& memo) {
    QJsonValue items;
    // InvoiceFields::of fills `items` while its result is being built, so `items` may be read only
    // after this line.
    Invoicemodel invoice = fromFields(InvoiceFields::of(json, items));
    if (items.isArray()) {
        const QJsonArray lines = items.toArray();
        invoice.items.reserve(lines.size());
        for (const QJsonValue& line : lines) {
            if (!line.isObject())
                throw AppError(u"Unexpected response format: a line of an invoice is not an object"_s);
            invoice.items.append(ItemModel::fromJson(line.toObject(), memo));
        }
    } else if (!items.isNull() && !items.isUndefined()) {
        throw AppError(u"Unexpected response format: \"items\" of an invoice is not a list"_s);
    }
    return invoice;
}

Invoicemodel Invoicemodel::fromFields(const InvoiceFields& f) {
    Invoicemodel invoice;
    invoice.id = integerOf(first(f, {F::kId}));
    invoice.companyId = integerOf(first(f, {F::kCompanyId, F::kCompanyIdCamel}));
    invoice.customerName = textOf(first(f, {F::kCustomerName, F::kCustomerNameSnake}));
    invoice.customerPhoneNumber =
        textOf(first(f, {F::kPhone, F::kPhoneSnake, F::kPhoneShort, F::kPhoneShortSnake}));
    invoice.customerEmail = textOf(first(f, {F::kEmail, F::kEmailSnake}));
    invoice.issueDate = textOf(first(f, {F::kIssueDate, F::kIssueDateSnake}));
    invoice.dueDate = textOf(first(f, {F::kDueDate, F::kDueDateSnake}));
    invoice.amountPaid =
        realOf(first(f, {F::kAmountPaid, F::kPaidAmount, F::kPaidAmountSnake, F::kAmountPaidSnake})).value_or(0);
    invoice.discountRate = realOf(first(f, {F::kDiscountRate, F::kDiscountRateSnake})).value_or(0);
    invoice.taxRate = realOf(first(f, {F::kTaxRate, F::kTaxRateSnake})).value_or(0);
    if (const JsonMember* s = first(f, {F::kPaymentStatus, F::kPaymentStatusSnake, F::kStatus})) {
        const QString text = s->textForm().trimmed();
        // A blank status stays unset, which makes paymentStatusOn decide from the amounts.
        if (!text.isEmpty()) invoice.status = text;
    }
    // No default is put in here, since total() must tell a server total of 0 from none sent.
    invoice.totalAmount = realOf(first(f, {F::kTotalAmount, F::kTotalAmountSnake, F::kTotal}));
    return invoice;
}

QList<Invoicemodel> Invoicemodel::listFromJson(const QJsonArray& array, const QString& apiBase) {
    QList<Invoicemodel> invoices;
    invoices.reserve(array.size());
    // The memo lives as long as this one list, and its base address applies to every invoice in
    // it.
    ItemModel::ReadMemo memo(apiBase);
    for (const QJsonValue& element : array) {
        if (!element.isObject()) throw AppError(u"Unexpected response format: an invoice is not an object"_s);
        invoices.append(fromJson(element.toObject(), memo));
    }
    return invoices;
}

OrderedJson::Object Invoicemodel::toJson() const {
    QList<OrderedJson::Object> lines;
    lines.reserve(items.size());
    for (const ItemModel& line : items) lines.append(line.toJson());
    OrderedJson::Object out{{u"id"_s, id},
                            {u"company_id"_s, companyId},
                            {u"customerName"_s, customerName},
                            {u"customerPhoneNumber"_s, customerPhoneNumber},
                            {u"customerEmail"_s, customerEmail},
                            {u"issueDate"_s, issueDate},
                            {u"dueDate"_s, dueDate}};
    out.insert(u"items"_s, lines);
    out.insertReal(u"amountPaid"_s, amountPaid);
    out.insertReal(u"discountRate"_s, discountRate);
    out.insertReal(u"taxRate"_s, taxRate);
    return out;
}

double Invoicemodel::subtotal() const {
    double sum = 0;
    for (const ItemModel& line : items) sum += line.total();
    return sum;
}

double Invoicemodel::total() const {
    if (totalAmount) return *totalAmount;
    // Tax and discount are both taken from the full subtotal: 200 with a tax rate of 0.075 and a
    // discount rate of 0.05 gives 200 + 15 - 10 = 205.
    return subtotal() + tax() - discount();
}

QString Invoicemodel::paymentStatusOn(const QDate& today) const {
    const QString stored = status.value_or(QString()).trimmed().toLower();
    if (stored == "paid"_L1) return kPaid;
    if (stored == "cancelled"_L1 || stored == "canceled"_L1) return kCancelled;
    const double paid = amountPaid;
    const double owed = total();
    // This test comes before the comparison with the total, so an invoice with nothing paid and a
    // total of 0 is unpaid or overdue, not paid.
    if (paid <= 0) {
        // Overdue from the first moment of the due day.
        const auto due = dueDay();
        return due && today >= *due ? kOverdue : kUnpaid;
    }
    if (paid >= owed) return kPaid;
    // Absorbs rounding in the sums: with 100 owed, 99.995 counts as paid and 99.98 as part
    // payment.
    if (std::fabs(paid - owed) < 0.01) return kPaid;
    return kPartPayment;
}

std::optional<QDate> Invoicemodel::dueDay() const {
    const QString text = dueDate.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // The plain days are tried first, so they are taken as written, without any time zone
    // conversion.
    if (auto day = strictDay(text, false)) return day;
    if (auto day = strictDay(text, true)) return day;
    const auto time = ModelJson::isoDateTime(text);
    if (!time || !time->isValid()) return std::nullopt;
    // The local day can differ from the written one: "2024-03-01T23:30:00Z" is due on 2 March
    // where the clock is two hours ahead of UTC.
    return time->toLocalTime().date();
}

#include "models/invoice/invoicemodel.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// Each field and, in the order they are tried, the keys it is read from.
enum Member {
    kId,
    kCompanyId,
    kCompanyIdCamel,
    kCustomerName,
    kCustomerNameSnake,
    kPhone,
    kPhoneSnake,
    kPhoneShort,
    kPhoneShortSnake,
    kEmail,
    kEmailSnake,
    kIssueDate,
    kIssueDateSnake,
    kDueDate,
    kDueDateSnake,
    kItems,
    kAmountPaid,
    kPaidAmount,
    kPaidAmountSnake,
    kAmountPaidSnake,
    kDiscountRate,
    kDiscountRateSnake,
    kTaxRate,
    kTaxRateSnake,
    kPaymentStatus,
    kPaymentStatusSnake,
    kStatus,
    kTotalAmount,
    kTotalAmountSnake,
    kTotal,
    kMemberCount
};

constexpr std::pair<QLatin1StringView, Member> kMembers[] = {
    {QLatin1StringView("id"), kId},
    {QLatin1StringView("company_id"), kCompanyId},
    {QLatin1StringView("companyId"), kCompanyIdCamel},
    {QLatin1StringView("customerName"), kCustomerName},
    {QLatin1StringView("customer_name"), kCustomerNameSnake},
    {QLatin1StringView("customerPhoneNumber"), kPhone},
    {QLatin1StringView("customer_phone_number"), kPhoneSnake},
    {QLatin1StringView("customerPhone"), kPhoneShort},
    {QLatin1StringView("customer_phone"), kPhoneShortSnake},
    {QLatin1StringView("customerEmail"), kEmail},
    {QLatin1StringView("customer_email"), kEmailSnake},
    {QLatin1StringView("issueDate"), kIssueDate},
    {QLatin1StringView("issue_date"), kIssueDateSnake},
    {QLatin1StringView("dueDate"), kDueDate},
    {QLatin1StringView("due_date"), kDueDateSnake},
    {QLatin1StringView("items"), kItems},
    {QLatin1StringView("amountPaid"), kAmountPaid},
    {QLatin1StringView("paidAmount"), kPaidAmount},
    {QLatin1StringView("paid_amount"), kPaidAmountSnake},
    {QLatin1StringView("amount_paid"), kAmountPaidSnake},
    {QLatin1StringView("discountRate"), kDiscountRate},
    {QLatin1StringView("discount_rate"), kDiscountRateSnake},
    {QLatin1StringView("taxRate"), kTaxRate},
    {QLatin1StringView("tax_rate"), kTaxRateSnake},
    {QLatin1StringView("paymentStatus"), kPaymentStatus},
    {QLatin1StringView("payment_status"), kPaymentStatusSnake},
    {QLatin1StringView("status"), kStatus},
    {QLatin1StringView("totalAmount"), kTotalAmount},
    {QLatin1StringView("total_amount"), kTotalAmountSnake},
    {QLatin1StringView("total"), kTotal},
};

using Values = QJsonValue[kMemberCount];

// One pass over the object's members instead of a lookup per spelling.
void gather(const QJsonObject& json, Values& values) {
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        for (const auto& [name, member] : kMembers) {
            if (key.size() == name.size() && key == name) {
                values[member] = it.value();
                break;
            }
        }
    }
}

bool present(const QJsonValue& v) { return !v.isNull() && !v.isUndefined(); }

// The value of the first of `members` that is present and not null.
const QJsonValue* first(const Values& values, std::initializer_list<Member> members) {
    for (Member m : members)
        if (present(values[m])) return &values[m];
    return nullptr;
}

// Whole numbers: a number cut towards zero, else its text read as a whole number, else 0.
qint64 integerOf(const QJsonValue* v) {
    if (!v) return 0;
    if (v->isDouble()) {
        const double d = std::trunc(v->toDouble());
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return qint64(d);
    }
    bool ok = false;
    const qint64 n = JsonRead::textForm(*v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Reals: a number, else its text read as a decimal number; none when that fails.
std::optional<double> realOf(const QJsonValue* v) {
    if (!v) return std::nullopt;
    if (v->isDouble()) {
        const double d = v->toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!v->isString()) return std::nullopt;
    const auto n = JsonRead::number(*v);
    return n && std::isfinite(*n) ? n : std::nullopt;
}

QString textOf(const QJsonValue* v) { return v ? JsonRead::textForm(*v) : QString(); }

// A strict "yyyy-MM-dd" or "MM/dd/yyyy": the whole text, and a day that exists.
std::optional<QDate> strictDay(QStringView s, bool monthFirst) {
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
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}
}  // namespace

Invoicemodel Invoicemodel::fromJson(const QJsonObject& json) {
    ItemModel::ReadMemo memo;
    return fromJson(json, memo);
}

Invoicemodel Invoicemodel::fromJson(const QJsonObject& json, ItemModel::ReadMemo& memo) {
    Values v;
    for (QJsonValue& value : v) value = QJsonValue(QJsonValue::Undefined);
    gather(json, v);

    Invoicemodel invoice;
    invoice.id = integerOf(first(v, {kId}));
    invoice.companyId = integerOf(first(v, {kCompanyId, kCompanyIdCamel}));
    invoice.customerName = textOf(first(v, {kCustomerName, kCustomerNameSnake}));
    invoice.customerPhoneNumber = textOf(first(v, {kPhone, kPhoneSnake, kPhoneShort, kPhoneShortSnake}));
    invoice.customerEmail = textOf(first(v, {kEmail, kEmailSnake}));
    invoice.issueDate = textOf(first(v, {kIssueDate, kIssueDateSnake}));
    invoice.dueDate = textOf(first(v, {kDueDate, kDueDateSnake}));
    invoice.amountPaid = realOf(first(v, {kAmountPaid, kPaidAmount, kPaidAmountSnake, kAmountPaidSnake})).value_or(0);
    invoice.discountRate = realOf(first(v, {kDiscountRate, kDiscountRateSnake})).value_or(0);
    invoice.taxRate = realOf(first(v, {kTaxRate, kTaxRateSnake})).value_or(0);
    if (const QJsonValue* s = first(v, {kPaymentStatus, kPaymentStatusSnake, kStatus})) {
        const QString text = JsonRead::textForm(*s).trimmed();
        if (!text.isEmpty()) invoice.status = text;
    }
    invoice.totalAmount = realOf(first(v, {kTotalAmount, kTotalAmountSnake, kTotal}));

    const QJsonValue& items = v[kItems];
    if (items.isArray()) {
        const QJsonArray lines = items.toArray();
        invoice.items.reserve(lines.size());
        for (const QJsonValue& line : lines) {
            if (!line.isObject())
                throw AppError(u"Unexpected response format: a line of an invoice is not an object"_s);
            invoice.items.append(ItemModel::fromJson(line.toObject(), memo));
        }
    } else if (present(items)) {
        throw AppError(u"Unexpected response format: \"items\" of an invoice is not a list"_s);
    }
    return invoice;
}

QList<Invoicemodel> Invoicemodel::listFromJson(const QJsonArray& array) {
    QList<Invoicemodel> invoices;
    invoices.reserve(array.size());
    ItemModel::ReadMemo memo;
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
    return subtotal() + tax() - discount();
}

QString Invoicemodel::paymentStatusOn(const QDate& today) const {
    const QString stored = status.value_or(QString()).trimmed().toLower();
    if (stored == "paid"_L1) return kPaid;
    if (stored == "cancelled"_L1 || stored == "canceled"_L1) return kCancelled;
    const double paid = amountPaid;
    const double owed = total();
    if (paid <= 0) {
        const auto due = dueDay();
        return due && today > *due ? kOverdue : kUnpaid;
    }
    if (paid >= owed) return kPaid;
    if (std::fabs(paid - owed) < 0.01) return kPaid;
    return kPartPayment;
}

std::optional<QDate> Invoicemodel::dueDay() const {
    const QString text = dueDate.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (auto day = strictDay(text, false)) return day;
    if (auto day = strictDay(text, true)) return day;
    const auto time = ModelJson::isoDateTime(text);
    if (!time || !time->isValid()) return std::nullopt;
    return time->toLocalTime().date();
}

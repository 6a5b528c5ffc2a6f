/*
 * Sorts the members of invoice and invoice item objects into fixed slots, so later reading can go
 * by index instead of by key. Each name table sets the slot numbers for its type, and both
 * memberNamed and of follow it. Alternative spellings get slots of their own; none is preferred
 * over another here.
 */
#include "models/invoice/invoice_fields.h"

using namespace Qt::Literals::StringLiterals;

namespace {
template <size_t N>
int indexIn(const QLatin1StringView (&names)[N], QLatin1StringView name) {
    // Sizes are compared first, a cheap test that rules out most names. A name not in the table
    // gives -1, which callers must check before using it as an index.
    for (size_t i = 0; i < N; ++i)
        if (names[i].size() == name.size() && names[i] == name) return int(i);
    return -1;
}
}  // namespace

// A name's position is its slot number: "id" is 0 and "customerName" is 3. Moving an entry changes
// what memberNamed returns and where of stores the value.
const QLatin1StringView InvoiceFields::kNames[kMemberCount] = {
    "id"_L1,
    "company_id"_L1,
    "companyId"_L1,
    "customerName"_L1,
    "customer_name"_L1,
    "customerPhoneNumber"_L1,
    "customer_phone_number"_L1,
    "customerPhone"_L1,
    "customer_phone"_L1,
    "customerEmail"_L1,
    "customer_email"_L1,
    "issueDate"_L1,
    "issue_date"_L1,
    "dueDate"_L1,
    "due_date"_L1,
    "amountPaid"_L1,
    "paidAmount"_L1,
    "paid_amount"_L1,
    "amount_paid"_L1,
    "discountRate"_L1,
    "discount_rate"_L1,
    "taxRate"_L1,
    "tax_rate"_L1,
    "paymentStatus"_L1,
    "payment_status"_L1,
    "status"_L1,
    "totalAmount"_L1,
    "total_amount"_L1,
    "total"_L1,
};

int InvoiceFields::memberNamed(QLatin1StringView name) {
    return indexIn(kNames, name);
}

InvoiceFields InvoiceFields::of(const QJsonObject& json, QJsonValue& items) {
    InvoiceFields fields;
    // Reset first, so an invoice without "items" leaves the caller with undefined and not with an
    // earlier value.
    items = QJsonValue(QJsonValue::Undefined);
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        if (key == "items"_L1) {
            items = it.value();
            continue;
        }
        // Keys that match no name are skipped without an error, and their slots stay as they were
        // constructed.
        for (int m = 0; m < kMemberCount; ++m) {
            if (key.size() == kNames[m].size() && key == kNames[m]) {
                fields.member[m] = JsonMember::of(it.value());
                break;
            }
        }
    }
    return fields;
}

const QLatin1StringView ItemFields::kNames[kMemberCount] = {
    "id"_L1,       "company_id"_L1, "invoice_id"_L1, "product_id"_L1,
    "quantity"_L1, "unit_price"_L1, "created_at"_L1, "updated_at"_L1,
};

int ItemFields::memberNamed(QLatin1StringView name) {
    return indexIn(kNames, name);
}

ItemFields ItemFields::of(const QJsonObject& json) {
    ItemFields fields;
    // Each name is looked up directly, so a missing key reaches JsonMember::of as an undefined
    // value.
    for (int m = 0; m < kMemberCount; ++m) fields.member[m] = JsonMember::of(json.value(kNames[m]));
    return fields;
}

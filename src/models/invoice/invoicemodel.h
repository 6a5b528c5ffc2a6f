#pragma once

#include "models/invoice/invoice_fields.h"
#include "models/invoice/item_model.h"
#include "utils/ordered_json.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One invoice as the server sends it, with the amounts and the payment status every invoice
// page shows. The reader takes each key in the several spellings the server uses and numbers
// written as numbers or as texts.
struct Invoicemodel {
    static inline const QString kPaid = QStringLiteral("Paid");
    static inline const QString kPartPayment = QStringLiteral("Part Payment");
    static inline const QString kUnpaid = QStringLiteral("Unpaid");
    static inline const QString kOverdue = QStringLiteral("Overdue");
    static inline const QString kCancelled = QStringLiteral("Cancelled");

    qint64 id = 0;
    qint64 companyId = 0;
    QString customerName;
    QString customerPhoneNumber;
    QString customerEmail;
    QString issueDate;  // as sent, normally "yyyy-MM-dd"
    QString dueDate;    // as sent, normally "yyyy-MM-dd"; may be empty
    QList<ItemModel> items;
    double amountPaid = 0;
    double discountRate = 0;  // 0.05 takes 5 % off the subtotal
    double taxRate = 0;       // 0.075 adds 7.5 % of the subtotal
    std::optional<QString> status;      // the stored status, trimmed; none when blank
    std::optional<double> totalAmount;  // the server's own total, when it sends one

    // Lenient for every scalar (see the .cpp for each field's keys); throws AppError only when
    // "items" is neither a list nor null, or one of its lines cannot be read. The lines' product
    // pictures are resolved against the API base address `apiBase`.
    static Invoicemodel fromJson(const QJsonObject& json, const QString& apiBase);
    static Invoicemodel fromJson(const QJsonObject& json, ItemModel::ReadMemo& memo);
    // Every element must be an object; the first that is not, or that fails, throws.
    static QList<Invoicemodel> listFromJson(const QJsonArray& array, const QString& apiBase);
    // The same rules for every field but the lines, over members already taken out of the JSON.
    // Never throws.
    static Invoicemodel fromFields(const InvoiceFields& fields);

    // "id", "company_id", "customerName", "customerPhoneNumber", "customerEmail", "issueDate",
    // "dueDate", "items", "amountPaid", "discountRate", "taxRate"; the stored status and the
    // server's total are not written.
    OrderedJson::Object toJson() const;

    double subtotal() const;
    double tax() const { return subtotal() * taxRate; }
    double discount() const { return subtotal() * discountRate; }
    // The server's total when it sent one, else subtotal + tax - discount.
    double total() const;

    // "Paid", "Part Payment", "Unpaid", "Overdue" or "Cancelled", as of today's local date.
    QString paymentStatus() const { return paymentStatusOn(QDate::currentDate()); }
    // The same as of `today`. A stored "paid" or "cancelled" wins; otherwise the amounts decide.
    // Nothing paid: "Overdue" from the due day on (the day itself included), "Unpaid" before it
    // and whenever the due date cannot be read. Something paid: "Paid" when it reaches the total
    // or lies within 0.01 of it, else "Part Payment".
    QString paymentStatusOn(const QDate& today) const;

    // The due day: "yyyy-MM-dd", else "MM/dd/yyyy" (both strict), else an ISO-8601 date-time
    // (its local date). None when the text is none of these.
    std::optional<QDate> dueDay() const;

    bool operator==(const Invoicemodel&) const = default;
};

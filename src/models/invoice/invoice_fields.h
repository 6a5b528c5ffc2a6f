#pragma once

#include "models/json_member.h"

#include <QJsonObject>
#include <QLatin1StringView>

// The members an invoice's scalars are read from, each field in the spellings the server uses.
// Its "items" are read apart: the document reader and the byte reader each walk the lines.
struct InvoiceFields {
    // In the order each field's spellings are tried.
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
    // The JSON names of the members, in Member order.
    static const QLatin1StringView kNames[kMemberCount];
    // The member named `name`; -1 for any other name.
    static int memberNamed(QLatin1StringView name);

    JsonMember member[kMemberCount];

    // The members of `json`, in one pass over its keys; its "items" (undefined when missing) in
    // `items`.
    static InvoiceFields of(const QJsonObject& json, QJsonValue& items);
};

// The members an invoice line's scalars are read from; its "product" is read apart.
struct ItemFields {
    enum Member {
        kId,
        kCompanyId,
        kInvoiceId,
        kProductId,
        kQuantity,
        kUnitPrice,
        kCreatedAt,
        kUpdatedAt,
        kMemberCount
    };
    static const QLatin1StringView kNames[kMemberCount];
    static int memberNamed(QLatin1StringView name);

    JsonMember member[kMemberCount];

    static ItemFields of(const QJsonObject& json);
};

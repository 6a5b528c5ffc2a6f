/*
 * Chooses a pill's colours from the kind of status and hands them, with the text, to the
 * StatusPill base. The kind sets only the colours; the text is passed on unchanged.
 */
#include "views/transaction/widget/transaction_status_badge.h"

#include "custom/widgets/kit_font.h"

using namespace Qt::Literals::StringLiterals;

// Other leaves the switch for the grey pair at the end. As there is no default label, a compiler
// can warn when a new SaleStatus value has no case.
TransactionStatusBadge::Colors TransactionStatusBadge::colorsFor(SaleStatus status) {
    switch (status) {
        case SaleStatus::Success:
            return {QColor::fromRgba(0xFFE7FAEF), QColor::fromRgba(0xFF28C76F)};
        case SaleStatus::Failed:
            return {QColor::fromRgba(0xFFFFECEB), QColor::fromRgba(0xFFEA5455)};
        case SaleStatus::Pending:
            return {QColor::fromRgba(0xFFFFF4E5), QColor::fromRgba(0xFFFF9F43)};
        case SaleStatus::Other:
            break;
    }
    return {QColor::fromRgba(0xFFE9EAEB), QColor::fromRgba(0xFF717680)};
}

// colorsFor() is static, so it can be called here before the base is constructed.
TransactionStatusBadge::TransactionStatusBadge(const QString& status, SaleStatus kind,
                                               QWidget* parent)
    : StatusPill(status, colorsFor(kind).background, colorsFor(kind).foreground, parent) {
    setObjectName(u"transactionStatusBadge"_s);
    setFont(KitFont::inter(12, QFont::Medium));
}

// For callers that have only the text: the kind is worked out from it.
TransactionStatusBadge::TransactionStatusBadge(const QString& status, QWidget* parent)
    : TransactionStatusBadge(status, SaleStatuses::of(status), parent) {}

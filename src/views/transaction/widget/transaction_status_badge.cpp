#include "views/transaction/widget/transaction_status_badge.h"

#include "custom/widgets/kit_font.h"

using namespace Qt::Literals::StringLiterals;

TransactionStatusBadge::Colors TransactionStatusBadge::colorsFor(const QString& status) {
    if (status == u"Success"_s) return {QColor::fromRgba(0xFFE7FAEF), QColor::fromRgba(0xFF28C76F)};
    if (status == u"Failed"_s) return {QColor::fromRgba(0xFFFFECEB), QColor::fromRgba(0xFFEA5455)};
    if (status == u"Pending"_s) return {QColor::fromRgba(0xFFFFF4E5), QColor::fromRgba(0xFFFF9F43)};
    return {QColor::fromRgba(0xFFE9EAEB), QColor::fromRgba(0xFF717680)};
}

TransactionStatusBadge::TransactionStatusBadge(const QString& status, QWidget* parent)
    : StatusPill(status, colorsFor(status).background, colorsFor(status).foreground, parent) {
    setObjectName(u"transactionStatusBadge"_s);
    setFont(KitFont::inter(12, QFont::Medium));
}

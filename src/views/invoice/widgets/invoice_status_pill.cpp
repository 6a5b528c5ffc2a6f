/*
 * Turns a payment status text into a label with two colours and puts it on a pill. `lookFor` makes
 * the choice for both paths: `statusPillFromStatus` creates a new pill, while `apply` updates an
 * existing one.
 */
#include "views/invoice/widgets/invoice_status_pill.h"

#include "custom/widgets/status_pill.h"
#include "platform/widgets/tool_tip_text.h"

using namespace Qt::Literals::StringLiterals;

namespace InvoiceStatusPill {

Look lookFor(const QString& status) {
    // The copy is needed because `replace` changes its text in place. For example " PART_PAYMENT"
    // becomes "part payment" and matches below.
    const QString key = QString(status).replace(u'_', u' ').simplified().toLower();
    if (key == "paid"_L1) return {u"Paid"_s, QColor::fromRgba(0xFFECFDF3), QColor::fromRgba(0xFF027A48)};
    if (key == "part payment"_L1 || key == "partial"_L1 || key == "part paid"_L1)
        return {u"Part Payment"_s, QColor::fromRgba(0xFFFFFAEB), QColor::fromRgba(0xFFC4320A)};
    if (key == "overdue"_L1) return {u"Overdue"_s, QColor::fromRgba(0xFFFEF3F2), QColor::fromRgba(0xFFB42318)};
    if (key == "cancelled"_L1) return {u"Cancelled"_s, QColor::fromRgba(0xFFF2F4F7), QColor::fromRgba(0xFF667085)};
    // "unpaid" has no test of its own and arrives here with the unknown texts.
    return {u"Unpaid"_s, QColor::fromRgba(0xFFFFFAEB), QColor::fromRgba(0xFFB54708)};
}

void apply(StatusPill* pill, const Look& look) {
    // An unchanged look leaves the pill untouched; the tool tip comes from the label, so it needs
    // no comparison.
    if (pill->text() == look.label && pill->background() == look.background &&
        pill->foreground() == look.foreground)
        return;
    pill->setText(look.label);
    pill->setColors(look.background, look.foreground);
    pill->setToolTip(
        ToolTipText::plain(look.label));  // the whole word where a narrow column cuts it
}

}  // namespace InvoiceStatusPill

StatusPill* statusPillFromStatus(const QString& status) {
    const InvoiceStatusPill::Look look = InvoiceStatusPill::lookFor(status);
    auto* pill = new StatusPill(look.label, look.background, look.foreground);
    pill->setObjectName(u"invoiceStatusPill"_s);
    pill->setToolTip(
        ToolTipText::plain(look.label));  // the whole word where a narrow column cuts it
    return pill;
}

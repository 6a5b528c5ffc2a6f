#pragma once

#include <QColor>
#include <QString>

class StatusPill;

// The pill of an invoice's payment status, the same on the list and the details page.
namespace InvoiceStatusPill {

struct Look {
    QString label;
    QColor background;
    QColor foreground;
};

// The status text trimmed, lower-cased, "_" read as a blank and runs of blanks folded, then:
// "paid"; "part payment", "partial" or "part paid"; "unpaid"; "overdue"; "cancelled"; anything
// else looks like "Unpaid".
Look lookFor(const QString& status);

// Gives `pill` the label, colours and tool tip of `look` (a table that reuses its rows).
void apply(StatusPill* pill, const Look& look);

}  // namespace InvoiceStatusPill

StatusPill* statusPillFromStatus(const QString& status);

#pragma once

#include "custom/widgets/table_columns.h"

// The columns of a list whose lines open with a tick box and close with the row's actions button
// (set to the right): `middle` between them, `tickGap` after the tick, `left` and `right` the
// room at the two ends of every line.
namespace TickedColumns {

TableColumns* make(const QList<TableColumns::Column>& middle, int tickGap, int left, int right,
                   QObject* parent);

}  // namespace TickedColumns

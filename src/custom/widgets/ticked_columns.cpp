/*
 * Builds the columns of a ticked list by wrapping the caller's columns between a fixed tick column
 * and a closing action column.
 */
#include "custom/widgets/ticked_columns.h"

#include "custom/widgets/category_check_box.h"

using namespace Qt::Literals::StringLiterals;

namespace TickedColumns {

TableColumns* make(const QList<TableColumns::Column>& middle, int tickGap, int left, int right,
                   QObject* parent) {
    using Kind = TableColumns::Kind;
    TableColumns::Options options;
    options.inset = {0, tickGap, 0, 4};
    options.left = left;
    options.right = right;
    options.wholeGap = tickGap;
    TableColumns::Column tick{u"tick"_s, Kind::Fixed};
    tick.width = CategoryCheckBox::Style{}.size;
    TableColumns::Column action{u"action"_s, Kind::Whole, 1};
    action.alignRight = true;
    // The order sets the indices: the tick is 0, `middle` starts at 1, and with three middle
    // columns the action is 4.
    QList<TableColumns::Column> columns{tick};
    columns += middle;
    columns.append(action);
    return new TableColumns(columns, options, parent);
}

}  // namespace TickedColumns

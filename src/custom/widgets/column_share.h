#pragma once

#include <QList>

// How the columns of a table line share its width: each by its flex, none under its floor (the
// least width that shows its cells kept whole). A column whose share by flex is under its floor
// takes the floor and the others share what is left, again by flex. When the floors add up to
// more than the room, every column takes its floor shrunk in proportion.
namespace ColumnShare {
struct Column {
    int flex = 0;
    double floor = 0;
};
// The width of each column, in order; they add up to `room` (or to the floors, scaled).
QList<double> widths(double room, const QList<Column>& columns);
}  // namespace ColumnShare

#include "custom/widgets/column_share.h"

#include <algorithm>

QList<double> ColumnShare::widths(double room, const QList<Column>& columns) {
    double floors = 0;
    for (const Column& c : columns) floors += c.floor;
    const double scale = floors > room ? room / floors : 1.0;
    QList<bool> floored(columns.size(), scale < 1.0);
    QList<double> widths(columns.size(), 0.0);
    for (bool changed = true; changed;) {
        changed = false;
        double rest = room;
        int flex = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (floored[i])
                rest -= columns[i].floor * scale;
            else
                flex += columns[i].flex;
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const double floor = columns[i].floor * scale;
            if (floored[i]) {
                widths[i] = floor;
                continue;
            }
            widths[i] = flex > 0 ? std::max(0.0, rest) * columns[i].flex / flex : 0;
            if (widths[i] < floor) {
                floored[i] = true;
                changed = true;
            }
        }
    }
    return widths;
}

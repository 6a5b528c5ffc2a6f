#include "custom/widgets/column_share.h"

#include "custom/widgets/status_pill.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ColumnShare {

QList<double> widths(double room, const QList<Column>& columns) {
    room = std::max(0.0, room);
    double floors = 0;
    double leasts = 0;
    auto leastOf = [](const Column& c) {
        return c.least < 0 ? c.floor : std::min(c.least, c.floor);
    };
    for (const Column& c : columns) {
        floors += c.floor;
        leasts += leastOf(c);
    }
    QList<double> widths(columns.size(), 0.0);
    if (floors > room) {
        if (leasts >= room) {
            // Too narrow for every least width: each column keeps the same part of it.
            for (qsizetype i = 0; i < columns.size(); ++i)
                widths[i] = leasts > 0 ? leastOf(columns[i]) * room / leasts : 0;
            return widths;
        }
        // Between the least widths and the floors: each column gets the same part of the way.
        const double part = (room - leasts) / (floors - leasts);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const double least = leastOf(columns[i]);
            widths[i] = least + (columns[i].floor - least) * part;
        }
        return widths;
    }
    // Columns below their floor by flex take it; the rest is shared again among the others,
    // until no share is under its floor. Each pass fixes at least one more column.
    QList<bool> floored(columns.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        double rest = room;
        int flex = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (floored[i])
                rest -= columns[i].floor;
            else
                flex += columns[i].flex;
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (floored[i]) {
                widths[i] = columns[i].floor;
                continue;
            }
            widths[i] = flex > 0 ? rest * columns[i].flex / flex : 0;
            if (widths[i] < columns[i].floor) {
                floored[i] = true;
                changed = true;
            }
        }
    }
    // Columns without flex (all floored, or none given any) leave what is left to the last one.
    double sum = 0;
    for (double w : widths) sum += w;
    if (!widths.isEmpty() && sum < room) widths.last() += room - sum;
    return widths;
}

void keepWhole(QWidget* cell) {
    if (cell) cell->setProperty("tableCellWhole", true);
}

bool isKeptWhole(const QWidget* cell) {
    return cell &&
           (qobject_cast<const StatusPill*>(cell) || cell->property("tableCellWhole").toBool());
}

void setTextFloorExtra(QWidget* cell, int extra) {
    if (cell) cell->setProperty("tableTextFloorExtra", extra);
}

int cellFloor(const QWidget* cell) {
    if (!cell) return 0;
    int floor = 0;
    const QSizePolicy::Policy policy = cell->sizePolicy().horizontalPolicy();
    const bool grows = (policy & QSizePolicy::GrowFlag) || policy == QSizePolicy::Ignored;
    if (isKeptWhole(cell) || !grows)
        floor = std::min(cell->sizeHint().width(), kWholeMost);
    else
        // What a text that gives way holds does not matter: measuring it would cost every
        // refill a layout of the cell.
        floor = kTextFloor + cell->property("tableTextFloorExtra").toInt();
    return (std::max(0, floor) + kFloorStep - 1) / kFloorStep * kFloorStep;
}

}  // namespace ColumnShare

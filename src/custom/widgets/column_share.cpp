#include "custom/widgets/column_share.h"

#include <algorithm>

namespace ColumnShare {

namespace {
double stepOf(const Column& column, qsizetype step) {
    if (column.steps.isEmpty()) return 0;
    return std::max(0.0, column.steps.at(std::min(step, column.steps.size() - 1)));
}

// Flex shares of `room`, none under the column's first step.
QList<double> byFlex(double room, const QList<Column>& columns) {
    QList<double> widths(columns.size(), 0.0);
    // Columns below their floor by flex take it; the rest is shared again among the others,
    // until no share is under its floor. Each pass fixes at least one more column.
    QList<bool> floored(columns.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        double rest = room;
        int flex = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (floored[i])
                rest -= stepOf(columns[i], 0);
            else
                flex += columns[i].flex;
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const double floor = stepOf(columns[i], 0);
            if (floored[i]) {
                widths[i] = floor;
                continue;
            }
            widths[i] = flex > 0 ? rest * columns[i].flex / flex : 0;
            if (widths[i] < floor) {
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
}  // namespace

QList<double> widths(double room, const QList<Column>& columns) {
    room = std::max(0.0, room);
    qsizetype steps = 1;
    for (const Column& c : columns) steps = std::max(steps, c.steps.size());
    auto sumAt = [&columns](qsizetype step) {
        double sum = 0;
        for (const Column& c : columns) sum += stepOf(c, step);
        return sum;
    };
    if (sumAt(0) <= room) return byFlex(room, columns);

    QList<double> widths(columns.size(), 0.0);
    for (qsizetype step = 1; step < steps; ++step) {
        const double wider = sumAt(step - 1);
        const double narrower = sumAt(step);
        if (narrower > room) continue;
        // Between two steps: each column the same part of the way from the one to the other.
        const double part = wider > narrower ? (wider - room) / (wider - narrower) : 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const double from = stepOf(columns[i], step - 1);
            widths[i] = from - (from - stepOf(columns[i], step)) * part;
        }
        return widths;
    }
    // Too narrow for every last step: each column keeps the same part of it.
    const double least = sumAt(steps - 1);
    for (qsizetype i = 0; i < columns.size(); ++i)
        widths[i] =
            least > 0 ? stepOf(columns[i], steps - 1) * room / least : room / columns.size();
    return widths;
}

void spread(QList<double>& widths, const QList<Room>& rooms) {
    // Each column puts what it gives into the pool first; a column that also wants more is then
    // short by what it gave too, and is given back its part with the others.
    QList<double> unused(widths.size(), 0.0);
    QList<double> base = widths;
    double spare = 0;
    double wanted = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const Room& r = rooms.at(i);
        double gives = r.uses >= 0 ? widths.at(i) - r.uses : 0.0;
        if (r.wants >= 0 && widths.at(i) < r.wants) gives = std::max(gives, r.gives);
        unused[i] = std::clamp(gives, 0.0, std::max(0.0, widths.at(i)));
        base[i] -= unused.at(i);
        spare += unused.at(i);
        if (r.wants >= 0) wanted += std::max(0.0, r.wants - base.at(i));
    }
    const double given = std::min(spare, wanted);
    if (given <= 0.5) return;
    QList<double> more(widths.size(), 0.0);
    double left = spare;
    QList<bool> full(widths.size(), false);
    for (qsizetype i = 0; i < widths.size(); ++i)
        full[i] = rooms.at(i).wants < 0 || rooms.at(i).wants <= base.at(i) || rooms.at(i).flex <= 0;
    // First whole to the columns the room shows whole, the least short first, as far as it
    // reaches: one column shown whole rather than two cut.
    QList<qsizetype> shortest;
    for (qsizetype i = 0; i < widths.size(); ++i)
        if (!full.at(i)) shortest.append(i);
    std::stable_sort(shortest.begin(), shortest.end(), [&](qsizetype a, qsizetype b) {
        return rooms.at(a).wants - base.at(a) < rooms.at(b).wants - base.at(b);
    });
    for (qsizetype i : std::as_const(shortest)) {
        const double short_ = rooms.at(i).wants - base.at(i);
        if (short_ > left + 0.01) break;
        more[i] = std::min(short_, left);
        left -= more.at(i);
        full[i] = true;
    }
    // The rest by flex among those still short, each up to what it wants; each pass fills at
    // least one.
    while (left > 0.01) {
        int flex = 0;
        for (qsizetype i = 0; i < widths.size(); ++i)
            if (!full[i]) flex += rooms.at(i).flex;
        if (flex == 0) break;
        double handed = 0;
        bool filled = false;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            if (full[i]) continue;
            const double short_ = rooms.at(i).wants - base.at(i) - more.at(i);
            const double part = std::min(short_, left * rooms.at(i).flex / flex);
            more[i] += part;
            handed += part;
            if (part >= short_ - 0.01) {
                full[i] = true;
                filled = true;
            }
        }
        left -= handed;
        if (!filled) break;
    }
    // What nobody wants goes back to the givers, in proportion to what they gave.
    const double kept = std::max(0.0, left) / spare;
    for (qsizetype i = 0; i < widths.size(); ++i)
        widths[i] = base.at(i) + more.at(i) + unused.at(i) * kept;
}

}  // namespace ColumnShare

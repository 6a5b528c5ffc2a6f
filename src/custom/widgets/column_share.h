#pragma once

#include <QList>

// How the columns of a table line share its width.
//
// Each column has a flex and the widths it keeps as the line runs short of room, widest first
// (its steps). With room for every first step, the columns share the room by flex; a column
// whose share is under its first step takes that step and the others share what is left, again
// by flex. Short of that room, the columns give way one step at a time: every column goes from
// its width at one step towards its width at the next, each the same part of the way, until the
// line fits; only the columns whose next step is narrower give anything at that step, so the
// order of the steps is the order in which columns give way. Below the sum of the last steps,
// every column keeps the same part of its last step. No column is ever squeezed to nothing
// while the others keep theirs.
namespace ColumnShare {
// The least width of a text that gives way: its first letters and the ellipsis.
inline constexpr int kTextFloor = 40;
// No cell shown whole asks for more (a server text of thousands of characters in a pill or a
// date column is cut rather than widening its column).
inline constexpr int kWholeMost = 200;

struct Column {
    int flex = 0;
    // Widest first; a column with fewer steps than another keeps its last one from then on.
    // None: the column needs nothing.
    QList<double> steps;
};

// The width of each column, in order; they add up to `room`.
QList<double> widths(double room, const QList<Column>& columns);

// What a column of laid-out `widths` does with room: it uses `uses` of it and gives the rest
// away (none: -1), or it would show whole at `wants` (none: -1); short of that, it gives
// `gives` all the same (room it holds but never uses, as a lead wider than what stands in it).
struct Room {
    int flex = 0;
    double uses = -1;
    double wants = -1;
    double gives = 0;
};
// The room the columns that give do not use goes to the columns that want more: first whole to
// those it can show whole, the least short first, as far as it reaches; what is left by flex
// among the others, each up to what it wants. The givers give it in proportion to what they do
// not use, and keep what nobody wants. The sum of the widths stays as it was.
void spread(QList<double>& widths, const QList<Room>& rooms);
}  // namespace ColumnShare

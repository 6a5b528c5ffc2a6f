#pragma once

#include <QList>

class QWidget;

// How the columns of a table line share its width.
//
// Each column has a flex, a floor and a least width (no more than the floor). Columns share the
// room by flex; a column whose share is under its floor takes its floor and the others share
// what is left, again by flex. When the floors add up to more than the room, every column takes
// its least width and the room left over is given towards the floors, to each column the same
// part of what it lacks; when even the least widths add up to more than the room, every column
// takes its least width shrunk in proportion. No column is ever squeezed to nothing while the
// others keep theirs.
//
// A table's floor for a column is what its header and its cells would show whole; its least
// width is what its cells need (the header's title may then be cut).
//
// Floors come from the cells: a cell that shows whole (a number, an amount, a date, a pill, a
// button) needs its own width, up to `kWholeMost`; a text that gives way (a name, an e-mail) is
// cut with an ellipsis but keeps `kTextFloor`, room for a few letters and the ellipsis.
namespace ColumnShare {
// The least width of a text that gives way (with the letters that come before the ellipsis).
inline constexpr int kTextFloor = 40;
// No cell shown whole asks for more (a server text of thousands of characters in a pill or a
// date column is cut rather than widening its column).
inline constexpr int kWholeMost = 200;
// Floors are rounded up to a step, so that a new page whose amounts and dates are a little wider
// or narrower mostly leaves the columns where they were.
inline constexpr int kFloorStep = 8;

struct Column {
    int flex = 0;
    double floor = 0;
    double least = -1;  // below 0: the floor
};

// The width of each column, in order; they add up to `room`.
QList<double> widths(double room, const QList<Column>& columns);

// Marks a cell whose content must show whole; status pills always count as such. Other cells
// give way.
void keepWhole(QWidget* cell);
bool isKeptWhole(const QWidget* cell);
// The least width of a cell that gives way, when it holds more than its text (an avatar or a
// picture before a name): `extra` plus the text's floor.
void setTextFloorExtra(QWidget* cell, int extra);
// The floor of `cell`'s own width (without the space its line leaves around it): its width when
// shown whole (at most `kWholeMost`), else the text's floor, whatever the text; rounded up to
// the step.
int cellFloor(const QWidget* cell);
}  // namespace ColumnShare

#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

// A table line whose cells share the width by fixed weights, after fixed-width cells, so that a
// heading line and the rows under it line up whatever their contents. A cell that can grow
// takes its whole column; one that cannot keeps its own width, at the left or right of it.
// Cells are vertically centred.
//
// Columns may be given floors (`setColumnFloors`), as a `Tablerowshell`'s are: a column whose
// cell is kept whole (`Tablerowshell::keepWhole`, and every status pill) is never narrower than
// that cell, the other weighted columns giving way. A heading line and its rows share one set.
class WeightedRow : public QWidget {
    Q_OBJECT
public:
    explicit WeightedRow(const QMargins& padding, QWidget* parent = nullptr);

    void addFixed(QWidget* cell, int width);
    void addGap(int width);
    void addCell(QWidget* cell, int weight, bool alignRight = false);

    // The column given to a cell (its whole share of the row), in row coordinates.
    QRect columnOf(const QWidget* cell) const;

    // The least width of each slot, in order, that shows its cell whole: the cell's width for a
    // weighted cell kept whole (at most 200, and 12 of space after it), else 0.
    QList<int> wholeColumns() const;
    void setColumnFloors(const QList<int>& floors);
    // Gives every one of `rows` the widest floors of `shown` (lines of the same columns).
    static void lineUp(const QList<WeightedRow*>& rows, const QList<WeightedRow*>& shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Slot {
        QWidget* cell = nullptr;  // none: a gap
        int fixed = 0;            // > 0: a fixed width
        int weight = 0;
        bool alignRight = false;
        QRect column;
    };
    void relayout();

    QMargins m_padding;
    QList<Slot> m_slots;
    QList<int> m_floors;
};

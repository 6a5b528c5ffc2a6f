#pragma once

#include <QList>
#include <QMargins>
#include <QWidget>

// A table line whose cells share the width by fixed weights, after fixed-width cells, so that a
// heading line and the rows under it line up whatever their contents. A cell that can grow
// takes its whole column; one that cannot keeps its own width, at the left or right of it.
// Cells are vertically centred.
//
// Column floors: a table gives its heading line and rows one set of floors (`lineUp`), so that
// no weighted column is narrower than its cells need (a cell shown whole, with room after it, or
// a few letters of a text that gives way; see `ColumnShare`). The weighted columns then share
// the width as `ColumnShare` does. Without floors they keep their weights alone.
class WeightedRow : public QWidget {
    Q_OBJECT
public:
    explicit WeightedRow(const QMargins& padding, QWidget* parent = nullptr);

    void addFixed(QWidget* cell, int width);
    void addGap(int width);
    void addCell(QWidget* cell, int weight, bool alignRight = false);

    // The column given to a cell (its whole share of the row), in row coordinates.
    QRect columnOf(const QWidget* cell) const;

    // The least width of each slot, in order, that its cell needs: for a weighted cell,
    // `ColumnShare::cellFloor` and 12 of room after it; 0 for the others.
    QList<int> wholeColumns() const;
    // The floors the columns take when there is room, and the least widths they keep when there
    // is not (see `ColumnShare`).
    void setColumnFloors(const QList<int>& floors, const QList<int>& least);
    // Gives every one of `rows` the widest floors of `base` (a heading line: its titles may be
    // cut when room is short) and of the rows `measured` (their cells keep what they need). A
    // column widened for the cells of one page stays as wide while the table lives (the least
    // widths the first of `rows` holds are kept): paging leaves the columns where they are.
    static void lineUp(const QList<WeightedRow*>& rows, const QList<WeightedRow*>& measured,
                       const QList<int>& base = {});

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
    QList<int> m_least;
};

#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class ElidedLabel;

// One row of a list table with fixed column proportions.
//
// Left to right: a block holding the leading cell (52 wide, 12 of space before it and 6 after)
// and the main cell; then cells 1 to 8 sharing the width by the flex values 50, 42, 36, 32, 34,
// 34, 40 and 32; last the trailing cell, 56 wide with 12 of space at its right. The first
// block takes flex 70 when more than four of cells 1 to 8 are present, else 50.
//
// Empty cells: a cell is empty when it is null, or when it is a `SizedBox` whose width and
// height are each zero or unset (`SizedBox::shrink()`), whatever it holds. An empty cell among
// 1 to 8 takes no room and is not counted; an empty leading, main or trailing cell leaves its
// space blank.
//
// Every cell gets 12 of space at its sides (except as above), is vertically centred and aligned
// left (the trailing one right). A cell widget that can grow takes its cell's whole width, so a
// `StatusPill` sees the column's width as what it is offered; one that cannot keeps its size
// hint. Cells without a font or colours of their own are given the row's Inter 12 medium in
// 0xFF475467; use `text()` for a one-line cell cut with an ellipsis. The row sits on the
// background colour (white when none), with 12 of space above and below its content.
//
// Column floors: a table gives its header and rows one set of floors (`lineUp`), so that they
// line up and no column is narrower than its cells need: the width of a cell shown whole (a
// number, an amount, a date, a pill), or a few letters of a text that gives way. The columns
// then share the width as `ColumnShare` does: a column's floor is its cells and its header's
// title with the whole side space, its least width its cells with 4 of side space; short of
// room, the side space narrows before anything is cut. Without floors the columns keep their
// flex alone.
class Tablerowshell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 8;
    static constexpr std::array<int, kCellCount> kCellFlex = {50, 42, 36, 32, 34, 34, 40, 32};

    struct Cells {
        QWidget* leading = nullptr;
        QWidget* main = nullptr;
        std::array<QWidget*, kCellCount> cells{};
        QWidget* trailing = nullptr;
        std::optional<QColor> background;
    };

    explicit Tablerowshell(const Cells& cells, QWidget* parent = nullptr);

    // A one-line text cell in the row's default style.
    static ElidedLabel* text(const QString& text);
    static bool isEmptyCell(const QWidget* cell);

    // The width that this row's cells need in each column (0: the main cell, then cells 1 to 8;
    // the space around them not counted); 0 for an empty column.
    using ColumnFloors = std::array<int, kCellCount + 1>;
    ColumnFloors wholeColumns() const;
    // The larger of each column's floor in `a` and `b`.
    static ColumnFloors widest(const ColumnFloors& a, const ColumnFloors& b);
    // The floors the columns take when there is room, and the least widths they keep when there
    // is not (see `ColumnShare`).
    void setColumnFloors(const ColumnFloors& floors, const ColumnFloors& least);
    const ColumnFloors& columnFloors() const { return m_floors; }
    const ColumnFloors& columnLeast() const { return m_least; }
    // Gives every one of `rows` the widest floors of `base` (a header: its titles may be cut when
    // room is short) and of the rows `measured` (their cells keep what they need). A column
    // widened for the cells of one page stays as wide while the table lives (the least widths
    // the first of `rows` holds are kept), so that paging back and forth leaves the columns where
    // they are and the rows are not laid out again for it.
    static void lineUp(const QList<Tablerowshell*>& rows, const QList<Tablerowshell*>& measured,
                       const ColumnFloors& base = {});

    // The flex of the block holding the leading and main cells (50 or 70).
    int leadingFlex() const { return m_leadingFlex; }
    // The room taken by cell `index` (0 for cell 1): its column including the side space, or an
    // empty rectangle when the cell is empty.
    QRect cellColumn(int index) const;
    QRect leadingBlock() const;
    QRect trailingBlock() const;

    QColor background() const { return m_background; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Column {
        int left = 0;
        int right = 0;
    };
    struct Columns {
        Column leading;
        std::array<std::optional<Column>, kCellCount> cells;
        Column trailing;
    };
    Columns columnsFor(int width) const;
    void relayout();
    // The space at each side of a cell in a column this wide (`at` as in ColumnFloors).
    int sideSpace(int columnWidth, size_t at) const;
    void place(QWidget* cell, int left, int right, bool alignRight);
    int contentHeight() const;

    // The cells as given; a cell deleted from outside counts as empty from then on.
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_main;
    std::array<QPointer<QWidget>, kCellCount> m_cellWidgets;
    QPointer<QWidget> m_trailing;
    QColor m_background;
    int m_leadingFlex = 50;
    ColumnFloors m_floors{};
    ColumnFloors m_least{};
    bool m_linedUp = false;
    // The columns worked out for one width and one set of floors, kept until either changes.
    mutable int m_columnsWidth = -1;
    mutable Columns m_columns;
};

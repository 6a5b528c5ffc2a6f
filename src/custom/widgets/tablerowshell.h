#pragma once

#include "custom/widgets/table_columns.h"
#include "custom/widgets/weighted_row.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <utility>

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
// A table's header and rows share one `TableColumns` made by `columnsFor`, which names the
// columns and says what each holds: they then line up, and the table gives way as
// `TableColumns` tells (the side space of the cells narrows to 4 before anything shown whole
// is cut, but never below 12 between two cells shown whole; the leading block narrows to its
// cell beside a cut text). Their rows put each cell under its column's name. A row made without
// one has columns of its own that keep their flex alone.
class Tablerowshell : public WeightedRow {
    Q_OBJECT
public:
    static constexpr int kCellCount = 8;
    static constexpr int kLeadingWidth = 52;
    static constexpr std::array<int, kCellCount> kCellFlex = {50, 42, 36, 32, 34, 34, 40, 32};

    struct Cells {
        QWidget* leading = nullptr;
        QWidget* main = nullptr;
        std::array<QWidget*, kCellCount> cells{};
        QWidget* trailing = nullptr;
        std::optional<QColor> background;
    };

    // A column of a table of such rows: its name and what it holds.
    struct Column {
        QString name;
        TableColumns::Kind kind = TableColumns::Kind::Text;
        int textExtra = 0;  // what a text cell holds besides its text (a picture and its gap)
    };
    // One of cells 1 to 8 and the column it makes.
    struct Cell {
        int number = 0;
        Column column;
    };
    // The columns of a table: the main cell's, those of the cells it gives, by their numbers in
    // order (a cell left out takes no room), and the trailing cell's name.
    struct Shape {
        Column main;
        QList<Cell> cells;
        QString trailing = QStringLiteral("action");
        // How wide the leading cell is (a tick box): the rest of its 52 is room that goes to the
        // texts cut beside it.
        int leading = kLeadingWidth;
    };
    // The columns a table's header and rows share.
    static TableColumns* columnsFor(const Shape& shape, QObject* parent = nullptr);

    // A row of a table whose columns came from `columnsFor`: the leading cell, and every other
    // cell under its column's name (the main and trailing cells' among them).
    struct NamedCells {
        QWidget* leading = nullptr;
        QList<std::pair<QString, QWidget*>> cells;
        std::optional<QColor> background;
    };
    Tablerowshell(TableColumns* columns, const NamedCells& cells, QWidget* parent = nullptr);
    // A row of its own, its columns following the cells present.
    explicit Tablerowshell(const Cells& cells, QWidget* parent = nullptr);

    // A one-line text cell in the row's default style.
    static ElidedLabel* text(const QString& text);
    static bool isEmptyCell(const QWidget* cell);

    // The flex of the block holding the leading and main cells (50 or 70).
    int leadingFlex() const;
    // The room taken by cell `index` (0 for cell 1): its column including the side space, or an
    // empty rectangle when the cell is left out.
    QRect cellColumn(int index) const;
    QRect leadingBlock() const;
    QRect trailingBlock() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void placeCells() override;
    int contentHeight() const override;

private:
    static Shape shapeOf(const Cells& cells);
    void setStyle(const std::optional<QColor>& background);
    QWidget* styled(QWidget* cell) const;
    void setLeading(QWidget* leading);
    void findSlots();

    QPointer<QWidget> m_leading;
    // The table's column of each of cells 1 to 8, or -1.
    std::array<int, kCellCount> m_slotColumn{};
};

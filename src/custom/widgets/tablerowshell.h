#pragma once

#include <QColor>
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
// 0xFF475467; use `text()` for a one-line cell cut with an ellipsis. The row sits on the background colour (white when none),
// with 12 of space above and below its content.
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
    // Marks a cell whose content must show whole (a number, an amount, a date); status pills
    // always count as such. Other texts may be cut.
    static void keepWhole(QWidget* cell);
    static bool isKeptWhole(const QWidget* cell);

    // The least row width at which every cell kept whole gets the width of its content, with the
    // columns in their proportions.
    int wholeWidth() const;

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
    void place(QWidget* cell, int left, int right, bool alignRight);
    int contentHeight() const;

    // The cells as given; a cell deleted from outside counts as empty from then on.
    QPointer<QWidget> m_leading;
    QPointer<QWidget> m_main;
    std::array<QPointer<QWidget>, kCellCount> m_cellWidgets;
    QPointer<QWidget> m_trailing;
    QColor m_background;
    int m_leadingFlex = 50;
};

#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStringView>
#include <QWidget>

#include <optional>

class TableColumns;

// One line of a list table (its header or a row): a cell in each column of the table's
// `TableColumns`, placed where the column lies in a line this wide and inside the column's side
// space. Every line of a table places its cells at the edges the table works out once per width,
// so the header and the rows line up whatever they hold.
//
// A cell that can grow takes its column's room; one that cannot keeps its size hint, at the
// column's start, or at its end in a column set to the right. Cells are vertically centred with
// `vertical` of space above and below the tallest. A line without cells in some columns leaves
// them blank. A line places its cells again whenever it shows, so that cells given new texts, or
// shown or hidden, while it was hidden (a list refilled under another page) fit what they hold.
class WeightedRow : public QWidget {
    Q_OBJECT
public:
    explicit WeightedRow(TableColumns* columns, int vertical = 12, QWidget* parent = nullptr);

    TableColumns* columns() const { return m_columns; }

    // Puts `cell` into a column (by index or by name: a name that no column has stops the
    // program, see `TableColumns::at`); the line takes it.
    void setCell(int column, QWidget* cell);
    void setCell(QStringView column, QWidget* cell);
    // The cell of a column; null when none was given or it was deleted.
    QWidget* cell(int column) const;
    QWidget* cell(QStringView column) const;
    // Where a column lies in this line, its side space included (line coordinates).
    QRect columnRect(int column) const;
    QRect columnRect(QStringView column) const;

    // Fills a heading line: a one-line title ("headCell") in each column from `first` on, in
    // order, in `font` and `color`, cut with an ellipsis and set to the right in a column set to
    // the right.
    void setTitles(int first, const QStringList& titles, const QFont& font, const QColor& color);

    // The colour painted under the cells; without one the line paints nothing of its own. An
    // opaque colour covers the line whole: what lies under it is not painted.
    void setBackground(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Places every cell in its column; a line holding more (a leading box) places it here too.
    virtual void placeCells();
    // The height of the tallest thing the line shows, without the space above and below.
    virtual int contentHeight() const;
    // The height `cell` takes at its width.
    static int heightOf(const QWidget* cell);
    // Places `cell` between `left` and `right`, vertically centred.
    void place(QWidget* cell, int left, int right, bool alignRight);
    int vertical() const { return m_vertical; }

private:
    void columnsChanged();

    TableColumns* m_columns;
    int m_vertical;
    QList<QPointer<QWidget>> m_cells;
    std::optional<QColor> m_background;
};

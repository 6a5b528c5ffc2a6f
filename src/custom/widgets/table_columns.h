#pragma once

#include <climits>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

class WeightedRow;

// The columns of one list table, shared by its header line and every row: their names, what
// they hold, their flex, what their cells need, and where each column lies in a line of a given
// width. Every line of the table places its cells at the same edges, worked out once per width.
//
// What a column holds decides how it gives way when the line is short of room:
// - `Fixed`: its own width (a tick box, the action cell) and its side space;
// - `Whole`: cells shown whole (numbers, amounts, dates, pills, buttons), never cut while there
//   is any room to take from elsewhere;
// - `Text`: a text that gives way, cut with an ellipsis down to its first letters;
// - `Name`: the row's main text, which keeps its flex share of the line for what it shows (its
//   picture and its text): what stands before it in its column and its side space come on top.
//
// Every column takes its flex share of what the fixed columns leave. A whole column whose cells
// (or header title) need more than its share takes what they need with the least side space, and
// no more; a text keeps its first letters and its header title whole. That room is taken from
// the other texts, by their flex, and never from the name, which keeps its share. No column is
// given more than its share while another is short of it, but a whole column for its cells and
// a text for its first letters and title.
// Room that a column does not use (a whole column beyond its cells, title and whole side space;
// a text beyond what its cells and title need to show whole, as beside an empty or short text; a
// fixed column beyond its cells and title, as an action cell narrower than its width; a lead
// beyond what stands in it, as a tick box in a wider block) then goes to the texts cut short, by
// their flex, each up to what it needs to show whole; a column gives only what it does not use.
// A whole column whose cells are cut whatever its width (a server text of thousands of
// characters in a pill) is one of those texts.
//
// Short of room for that, the columns give way in this order: the other texts to their first
// letters and titles with the least side space, and the whole columns their room beyond their
// cells; the side space of the fixed cells, and the name what came on top of its share; the name
// down to its first letters (its title kept whole); the header titles of whole columns and of
// the other texts down to their first letters (never to an ellipsis alone); the name's title
// down to its first letters; and only then every column in proportion. So every title shows
// whole wherever the line has room for the titles, the whole cells and the first letters of the
// texts, and a figure or pill is cut only where the line has not even room for them.
//
// Two neighbouring whole columns (figures, dates, pills) keep the table's cell gap between their
// cells (`Options::wholeGap`), and a narrower one between their titles (`Options::titleGap`),
// however short the line: their side space between them narrows no further. A title may run on into
// the neighbouring column where that column's cells are wider than its own title and stand at the
// other side, leaving its header blank there (a short figure's long title beside a pill set to the
// right; the action's title beside a pill): the column then needs only the rest of its title, and
// keeps the cell gap to the other title.
//
// What a column's cells need is measured from the rows shown (`lineUp`) and kept while the
// table lives: a column widened for the amounts and dates of one page stays so, and paging back
// and forth leaves the columns where they are.
//
// Lines find their columns by name; a name that no column has is a fault in the table's code,
// and `at` stops the program on it rather than leaving a cell out unseen.
class TableColumns : public QObject {
    Q_OBJECT
public:
    enum class Kind { Fixed, Whole, Text, Name };

    struct Column {
        QString name;
        Kind kind = Kind::Text;
        int flex = 0;   // none for a fixed column
        int width = 0;  // a fixed column's width, without its side space
        int lead = 0;   // room at the column's start before the cell's own side space
        // What the lead narrows to where the column has no room beyond its cells, or gives that
        // room to texts cut beside it (a tick box in a wider block): -1, the whole lead.
        int leastLead = -1;
        int textExtra = 0;  // what a text cell holds besides its text (a picture and its gap)
        bool alignRight = false;
        // The place the line that made the columns gives this one (the row shell's optional
        // cells 0 to 7), or -1.
        int slot = -1;
    };

    // The space at each side of a cell: whole when there is room, narrowed down to the least
    // when there is not. A cell set to the right keeps the wider side at its left.
    struct Inset {
        int before = 12;
        int after = 12;
        int leastBefore = 4;
        int leastAfter = 4;
    };

    struct Options {
        Inset inset;
        // Space at the two ends of every line.
        int left = 0;
        int right = 0;
        // What the ends narrow to where the line is short of room, as the side space of the
        // fixed cells does; none given (more than the end): the ends stay as they are.
        int leastLeft = INT_MAX;
        int leastRight = INT_MAX;
        // The least space between the cells of two neighbouring whole columns, and between
        // their titles.
        int wholeGap = 12;
        int titleGap = 8;
    };

    struct Span {
        int left = 0;
        int right = 0;
        int width() const { return right - left; }
    };

    TableColumns(const QList<Column>& columns, const Options& options, QObject* parent = nullptr);

    qsizetype count() const { return m_columns.size(); }
    const Column& column(qsizetype index) const { return m_columns.at(index); }
    // The column of that name, or -1.
    int indexOf(QStringView name) const;
    // The column of that name; a name that no column has stops the program.
    int at(QStringView name) const;
    const Options& options() const { return m_options; }

    // Takes the header line's titles: a whole column keeps its title whole while there is room.
    void setHeader(const WeightedRow* header);
    // Takes what the cells of `rows` need, keeping what earlier rows needed.
    void lineUp(const QList<const WeightedRow*>& rows);

    // Where each column lies in a line `width` wide.
    const QList<Span>& spans(int width) const;
    // The lead of column `index` when it is `columnWidth` wide: all of it while the column has
    // room beyond its cells and their whole side space, down to its least lead without.
    int leadIn(qsizetype index, int columnWidth) const;
    // The space at the two sides of a cell in column `index` when it is `columnWidth` wide, left
    // and right.
    void insetIn(qsizetype index, int columnWidth, int* before, int* after) const;
    // Whether a cell of column `index` may run on into a neighbouring column, up to the table's
    // cell gap from what that column's cell shows: 1 into the next one, -1 into the one before,
    // 0 neither.
    int runsOn(qsizetype index) const;

Q_SIGNALS:
    // What the columns need changed: the lines place their cells again.
    void changed();

private:
    // The space at the sides of a column's cells, left and right: whole, and the least it
    // narrows to.
    struct Sides {
        int left = 0;
        int right = 0;
        int leastLeft = 0;
        int leastRight = 0;
        int full() const { return left + right; }
        int least() const { return leastLeft + leastRight; }
    };

    void invalidate();
    // Works out every column's side space: the table's, set to the right for a column set to the
    // right, its least widened between two whole columns to keep their gap.
    void findSides();
    int leastLeadOf(qsizetype index) const;
    // What a column must hold of its title itself (see runsOn).
    int titleNeed(qsizetype index) const;
    // What a column's cells and title take with its least lead: a text's and the name's whole
    // text, a whole column's cells, a fixed column's cells (its width until they were measured).
    int contentOf(qsizetype index) const;
    // What a column keeps before anything but the name gives way: a text's first letters and
    // its title, a whole column's cells.
    int firstLetters(qsizetype index) const;
    // A whole column whose cells are cut whatever room it has (wider than any whole cell may
    // ask for): it gives way as a text.
    bool isCutWhole(qsizetype index) const;

    QList<Column> m_columns;
    Options m_options;
    QList<int> m_need;
    // What the cells of each column would show whole at, kept like the needs.
    QList<int> m_want;
    QList<int> m_title;
    QList<Sides> m_sides;
    // The spans worked out for the last widths asked for (a header and its rows may differ).
    struct Kept {
        int width = -1;
        QList<Span> spans;
    };
    mutable Kept m_kept[2];
    mutable int m_nextKept = 0;
};

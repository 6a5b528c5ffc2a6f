#include "custom/widgets/table_columns.h"

#include "custom/widgets/column_share.h"
#include "custom/widgets/weighted_row.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// What a cell shown whole needs: its own width, up to the most any such cell asks for.
int needOf(const QWidget* cell) {
    return std::clamp(cell->sizeHint().width(), 0, ColumnShare::kWholeMost);
}
// The width a cell would show whole at, whatever it holds.
int wantOf(const QWidget* cell) {
    return std::max(0, cell->sizeHint().width());
}
}  // namespace

TableColumns::TableColumns(const QList<Column>& columns, const Options& options, QObject* parent)
    : QObject(parent), m_columns(columns), m_options(options) {
    m_need.resize(m_columns.size());
    m_want.resize(m_columns.size());
    m_title.resize(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        // A text that gives way needs its first letters, whatever it holds.
        if (c.kind == Kind::Text || c.kind == Kind::Name)
            m_need[i] = ColumnShare::kTextFloor + c.textExtra;
    }
}

int TableColumns::indexOf(QStringView name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).name == name) return int(i);
    return -1;
}

int TableColumns::at(QStringView name) const {
    const int index = indexOf(name);
    if (index < 0) {
        QStringList names;
        for (const Column& c : m_columns) names.append(c.name);
        qFatal("TableColumns: no column \"%s\" among \"%s\"", qPrintable(name.toString()),
               qPrintable(names.join(u"\", \"")));
    }
    return index;
}

void TableColumns::setHeader(const WeightedRow* header) {
    bool changed = false;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QWidget* cell = header->cell(int(i));
        const int title = cell && !cell->isHidden() ? needOf(cell) : 0;
        changed = changed || title != m_title.at(i);
        m_title[i] = title;
    }
    if (!changed) return;
    invalidate();
    Q_EMIT this->changed();
}

void TableColumns::lineUp(const QList<const WeightedRow*>& rows) {
    bool changed = false;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Kind kind = m_columns.at(i).kind;
        if (kind == Kind::Fixed) continue;
        int need = m_need.at(i);
        int want = m_want.at(i);
        for (const WeightedRow* row : rows) {
            const QWidget* cell = row->cell(int(i));
            if (!cell || cell->isHidden()) continue;
            want = std::max(want, wantOf(cell));
            if (kind == Kind::Whole) need = std::max(need, needOf(cell));
        }
        if (need == m_need.at(i) && want == m_want.at(i)) continue;
        m_need[i] = need;
        m_want[i] = want;
        changed = true;
    }
    if (!changed) return;
    invalidate();
    Q_EMIT this->changed();
}

void TableColumns::invalidate() {
    for (Kept& kept : m_kept) kept.width = -1;
}

const QList<TableColumns::Span>& TableColumns::spans(int width) const {
    for (const Kept& kept : m_kept)
        if (kept.width == width) return kept.spans;

    const Inset& inset = m_options.inset;
    const int full = inset.before + inset.after;
    const int least = inset.leastBefore + inset.leastAfter;
    const double room = std::max(0, width - m_options.left - m_options.right);
    // Ends that may narrow give way with the side space of the fixed cells.
    const int leastLeft = std::clamp(m_options.leastLeft, 0, m_options.left);
    const int leastRight = std::clamp(m_options.leastRight, 0, m_options.right);
    const bool endsGive = leastLeft < m_options.left || leastRight < m_options.right;
    int fixed = 0;
    int flex = 0;
    int onTop = 0;  // what comes on top of the name's share
    for (const Column& c : m_columns) {
        if (c.kind == Kind::Fixed)
            fixed += c.width + full;
        else
            flex += c.flex;
        // The name's share is its own: what stands before it in its column (a tick box) and its
        // side space come on top, so that its picture and text have all of it.
        if (c.kind == Kind::Name) onTop += c.lead + full;
    }
    fixed += onTop;
    const double flexRoom = std::max(0.0, room - fixed);

    // The steps in which the columns give way, in order: (0) with room: every column its share,
    // a whole one what its cells need with the least side space, a text its first letters and
    // its title; (1) the other texts to their first letters and titles with the least side
    // space, and the whole columns their room beyond their cells; (2) the side space of the fixed
    // cells, and the name what came on top of its share; (3) the titles of whole columns and of
    // the other texts to their first letters; (4) the name to its first letters (and its title).
    auto shareOf = [&](const Column& c) { return flex > 0 ? flexRoom * c.flex / flex : 0.0; };
    QList<ColumnShare::Column> shares;
    shares.reserve(m_columns.size());
    // Then the room a column does not use goes to the texts cut short, by flex: a whole column
    // keeps what its cells and title need with the whole side space, a text what its cells and
    // title need to show whole (its first letters at least), and a text cut short may take what
    // it needs to show whole.
    QList<ColumnShare::Room> rooms;
    rooms.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        const double need = c.lead + firstLetters(i);
        ColumnShare::Room r{c.flex};
        // (A pixel more for a text to show whole: the edges are rounded to whole pixels.)
        if (isCutWhole(i)) {
            r.wants = c.lead + m_want.at(i) + full + 1;
        } else if (c.kind == Kind::Text || c.kind == Kind::Name) {
            r.wants = c.lead + std::max(m_want.at(i), m_title.at(i)) + full + 1;
            r.uses = std::max(r.wants, need + full);
        } else if (c.kind == Kind::Whole) {
            r.uses = c.lead + std::max(m_need.at(i), m_title.at(i)) + full;
        }
        rooms.append(r);
        if (isCutWhole(i)) {
            // Cells cut whatever their column's width (a server text of thousands of
            // characters in a pill) are a text that gives way like the others.
            const double first = c.lead + ColumnShare::kTextFloor;
            shares.append(ColumnShare::Column{c.flex, {first + full, first + least}});
            continue;
        }
        switch (c.kind) {
            case Kind::Fixed: {
                const double cell = c.lead + c.width;
                shares.append(
                    ColumnShare::Column{0, {cell + full, cell + full, cell + least, cell + least}});
                break;
            }
            case Kind::Whole: {
                // Its share while its cells fit in it (what it does not use goes to the texts
                // cut short, below); beyond that only what its cells need, with the least side
                // space, as the room is taken from the texts.
                const double whole = c.lead + std::max(m_need.at(i), m_title.at(i));
                const double cut =
                    c.lead +
                    std::max(m_need.at(i), std::min(m_title.at(i), ColumnShare::kTextFloor));
                shares.append(ColumnShare::Column{c.flex,
                                                  {std::max(shareOf(c), whole + least),
                                                   whole + least, whole + least, cut + least}});
                break;
            }
            case Kind::Text: {
                // Its first letters and its title; short of room, the title gives way with those
                // of the whole columns.
                const double letters = c.lead + m_need.at(i);
                shares.append(ColumnShare::Column{
                    c.flex, {need + full, need + least, need + least, letters + least}});
                break;
            }
            case Kind::Name: {
                // Its share with what stands before it on top; with the side space of the fixed
                // cells, that goes back to a share of the line that holds it, so that the titles
                // of whole columns are cut only after.
                const double kept = std::max(c.lead + shareOf(c) + full, need + full);
                const double held =
                    std::max(flex > 0 ? (flexRoom + onTop) * c.flex / flex : 0.0, need + full);
                shares.append(ColumnShare::Column{
                    c.flex,
                    {kept, kept, std::min(kept, held), std::min(kept, held), need + least}});
                break;
            }
        }
    }
    double start = m_options.left;
    QList<double> widths;
    if (endsGive) {
        // The ends as two more fixed columns, their least width left out.
        const double left = m_options.left - leastLeft;
        const double right = m_options.right - leastRight;
        shares.prepend(ColumnShare::Column{0, {left, left, 0, 0}});
        shares.append(ColumnShare::Column{0, {right, right, 0, 0}});
        rooms.prepend(ColumnShare::Room{});
        rooms.append(ColumnShare::Room{});
        widths = ColumnShare::widths(std::max(0, width - leastLeft - leastRight), shares);
        ColumnShare::spread(widths, rooms);
        start = leastLeft + widths.takeFirst();
        widths.removeLast();
    } else {
        widths = ColumnShare::widths(room, shares);
        ColumnShare::spread(widths, rooms);
    }

    // Edges are rounded from the running sum, so the columns always add up exactly.
    QList<Span> spans;
    spans.reserve(widths.size());
    double soFar = start;
    for (double w : widths) {
        const int left = int(std::lround(soFar));
        soFar += w;
        spans.append({left, int(std::lround(soFar))});
    }
    Kept& kept = m_kept[m_nextKept];
    m_nextKept = (m_nextKept + 1) % 2;
    kept.width = width;
    kept.spans = spans;
    return kept.spans;
}

int TableColumns::firstLetters(qsizetype index) const {
    // A text keeps its first letters and, while there is room, its title whole.
    const Kind kind = m_columns.at(index).kind;
    if (kind == Kind::Text || kind == Kind::Name)
        return std::max(m_need.at(index), m_title.at(index));
    return m_need.at(index);
}

bool TableColumns::isCutWhole(qsizetype index) const {
    return m_columns.at(index).kind == Kind::Whole && m_want.at(index) > ColumnShare::kWholeMost;
}

void TableColumns::insetIn(qsizetype index, int columnWidth, int* before, int* after) const {
    const Column& c = m_columns.at(index);
    const Inset& inset = m_options.inset;
    // The space left beside what the column's cells and its title need narrows first, down to
    // the least; the two sides together never take more than is left beside them.
    int content = c.kind == Kind::Fixed ? c.width : firstLetters(index);
    if (c.kind == Kind::Whole) content = std::max(content, m_title.at(index));
    if (isCutWhole(index)) content = ColumnShare::kTextFloor;
    const int full = inset.before + inset.after;
    const int least = inset.leastBefore + inset.leastAfter;
    const int sides = std::clamp(columnWidth - c.lead - content, least, full);
    const double part = full > least ? double(sides - least) / (full - least) : 1.0;
    int b = inset.leastBefore + int(std::lround((inset.before - inset.leastBefore) * part));
    int a = sides - b;
    if (c.alignRight) std::swap(a, b);
    *before = b;
    *after = a;
}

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
    // a whole one what its cells need with the least side space; (1) the other texts to their
    // first letters, and the whole columns their room beyond their cells; (2) the side space of
    // the fixed cells, and the name what came on top of its share; (3) the titles of whole
    // columns to their first letters; (4) the name to its first letters.
    auto shareOf = [&](const Column& c) { return flex > 0 ? flexRoom * c.flex / flex : 0.0; };
    QList<ColumnShare::Column> shares;
    shares.reserve(m_columns.size());
    // With room for every column's first step, the room the whole columns do not use goes to
    // the texts cut short, by flex: a whole column then keeps what its cells need with the whole
    // side space, and a text may take what it needs to show whole.
    QList<ColumnShare::Room> rooms;
    rooms.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        const double need = c.lead + m_need.at(i);
        ColumnShare::Room r{c.flex};
        if (c.kind == Kind::Text || c.kind == Kind::Name || isCutWhole(i))
            r.wants = c.lead + m_want.at(i) + full;
        else if (c.kind == Kind::Whole)
            r.uses = c.lead + std::max(m_need.at(i), m_title.at(i)) + full;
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
                // Its share while its cells fit in it (what it does not use is not given to the
                // texts beside it); beyond that only what its cells need, with the least side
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
            case Kind::Text:
                shares.append(ColumnShare::Column{c.flex, {need + full, need + least}});
                break;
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
    QList<double> widths = ColumnShare::widths(room, shares);
    double firstSteps = 0;
    for (const ColumnShare::Column& c : shares) firstSteps += c.steps.value(0);
    if (firstSteps <= room) ColumnShare::spread(widths, rooms);

    // Edges are rounded from the running sum, so the columns always add up exactly.
    QList<Span> spans;
    spans.reserve(widths.size());
    double soFar = m_options.left;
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

bool TableColumns::isCutWhole(qsizetype index) const {
    return m_columns.at(index).kind == Kind::Whole && m_want.at(index) > ColumnShare::kWholeMost;
}

void TableColumns::insetIn(qsizetype index, int columnWidth, int* before, int* after) const {
    const Column& c = m_columns.at(index);
    const Inset& inset = m_options.inset;
    // The space left beside what the column's cells and its title need narrows first, down to
    // the least; the two sides together never take more than is left beside them.
    int content = c.kind == Kind::Fixed ? c.width : m_need.at(index);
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

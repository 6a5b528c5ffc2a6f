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
    findSides();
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
        int need = m_need.at(i);
        int want = m_want.at(i);
        for (const WeightedRow* row : rows) {
            const QWidget* cell = row->cell(int(i));
            if (!cell || cell->isHidden()) continue;
            if (kind != Kind::Fixed) want = std::max(want, wantOf(cell));
            if (kind == Kind::Whole || kind == Kind::Fixed) need = std::max(need, needOf(cell));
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
    // (A whole column found cut whatever its width gives way as a text: its gaps change.)
    findSides();
}

void TableColumns::findSides() {
    const Inset& inset = m_options.inset;
    m_sides.resize(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        Sides s{inset.before, inset.after, std::min(inset.leastBefore, inset.before),
                std::min(inset.leastAfter, inset.after)};
        // A cell set to the right keeps the wider side at its left.
        if (m_columns.at(i).alignRight) {
            std::swap(s.left, s.right);
            std::swap(s.leastLeft, s.leastRight);
        }
        m_sides[i] = s;
    }
    // Two figures side by side never come closer than the gap: the least space between them
    // grows, on the left one's side first.
    const auto shownWhole = [this](qsizetype i) {
        return m_columns.at(i).kind == Kind::Whole && !isCutWhole(i);
    };
    // (What a column's title needs beyond its cells stands blank beside them in the rows, and
    // what its cells need beyond its title beside the title: after them in a column set to the
    // left, before them in one set to the right.)
    const auto rowBlank = [this](qsizetype i) { return std::max(0, titleNeed(i) - m_need.at(i)); };
    const auto titleBlank = [this](qsizetype i) {
        return std::max(0, m_need.at(i) - m_title.at(i));
    };
    for (qsizetype i = 0; i + 1 < m_columns.size(); ++i) {
        if (!shownWhole(i) || !shownWhole(i + 1)) continue;
        Sides& first = m_sides[i];
        Sides& second = m_sides[i + 1];
        const bool right = m_columns.at(i).alignRight;
        const bool nextRight = m_columns.at(i + 1).alignRight;
        const int least = first.leastRight + second.leastLeft;
        int missing = std::max(m_options.wholeGap - least - (right ? 0 : rowBlank(i)) -
                                   (nextRight ? rowBlank(i + 1) : 0),
                               m_options.titleGap - least - (right ? 0 : titleBlank(i)) -
                                   (nextRight ? titleBlank(i + 1) : 0));
        if (missing <= 0) continue;
        const int fromFirst = std::min(missing, first.right - first.leastRight);
        first.leastRight += fromFirst;
        missing -= fromFirst;
        second.leastLeft += std::min(missing, second.left - second.leastLeft);
    }
}

int TableColumns::leastLeadOf(qsizetype index) const {
    const Column& c = m_columns.at(index);
    return c.leastLead < 0 ? c.lead : std::min(c.leastLead, c.lead);
}

int TableColumns::runsOn(qsizetype index) const {
    // A left-set whole column beside a right-set one: each title may take what the other's
    // header leaves blank between them.
    const auto leftSet = [this](qsizetype i) {
        return i >= 0 && i < m_columns.size() && m_columns.at(i).kind == Kind::Whole &&
               !m_columns.at(i).alignRight && !isCutWhole(i);
    };
    const auto rightSet = [this](qsizetype i) {
        if (i < 0 || i >= m_columns.size() || !m_columns.at(i).alignRight) return false;
        const Kind kind = m_columns.at(i).kind;
        return kind == Kind::Fixed || (kind == Kind::Whole && !isCutWhole(i));
    };
    if (leftSet(index) && rightSet(index + 1)) return 1;
    if (rightSet(index) && leftSet(index - 1)) return -1;
    return 0;
}

int TableColumns::titleNeed(qsizetype index) const {
    const int title = m_title.at(index);
    const int way = runsOn(index);
    if (way == 0) return title;
    // The neighbour is at least as wide as its cells, its title at its far side: the room its
    // cells leave beside its title, with the least space between the two columns, less the gap
    // kept to that title, is this title's too.
    const qsizetype other = index + way;
    const int blank = std::max(0, m_need.at(other) - m_title.at(other));
    const Inset& inset = m_options.inset;
    const int between =
        std::min(inset.leastBefore, inset.before) + std::min(inset.leastAfter, inset.after);
    return std::max(0, title - std::max(0, blank + between - m_options.wholeGap));
}

int TableColumns::contentOf(qsizetype index) const {
    const Column& c = m_columns.at(index);
    switch (c.kind) {
        case Kind::Fixed:
            return m_need.at(index) > 0
                       ? std::min(c.width, std::max(m_need.at(index), titleNeed(index)))
                       : c.width;
        case Kind::Whole:
            return isCutWhole(index) ? ColumnShare::kTextFloor
                                     : std::max(m_need.at(index), titleNeed(index));
        case Kind::Text:
        case Kind::Name:
            break;
    }
    return std::max({m_need.at(index), m_want.at(index), m_title.at(index)});
}

int TableColumns::leadIn(qsizetype index, int columnWidth) const {
    const Column& c = m_columns.at(index);
    const int least = leastLeadOf(index);
    if (least >= c.lead) return c.lead;
    // The lead takes back what it gave only from room the column has beyond its cells and
    // their whole side space: a text cut beside a blank lead would show less than it could.
    const int beyond = columnWidth - least - contentOf(index) - m_sides.at(index).full();
    return least + std::clamp(beyond, 0, c.lead - least);
}

const QList<TableColumns::Span>& TableColumns::spans(int width) const {
    for (const Kept& kept : m_kept)
        if (kept.width == width) return kept.spans;

    const Inset& inset = m_options.inset;
    const int full = inset.before + inset.after;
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
    // space, and the whole and fixed columns their room beyond their cells; (2) the side space of
    // the fixed cells, and the name what came on top of its share; (3) the name to its first
    // letters (and its title); (4) the titles of whole columns and of the other texts to their
    // first letters, one title after the other, the widest first, so that a line a little short
    // cuts one title a little rather than every title; (5) the name's title to its first letters.
    // A column's lead counts as far as it must stand (its least lead): the rest is room it does
    // not use.
    auto shareOf = [&](const Column& c) { return flex > 0 ? flexRoom * c.flex / flex : 0.0; };
    struct Steps {
        QList<double> first;  // steps 0 to 3
        double titleWhole = 0;
        double titleCut = 0;
        double last = -1;  // step 5, when the column gives anything there
    };
    QList<Steps> steps;
    steps.reserve(m_columns.size());
    // Then the room a column does not use goes to the texts cut short, by flex: a whole column
    // keeps what its cells and title need with the whole side space, a text what its cells and
    // title need to show whole (its first letters at least), a fixed column its cells and title,
    // and a text cut short may take what it needs to show whole.
    QList<ColumnShare::Room> rooms;
    rooms.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        const int lead = leastLeadOf(i);
        const int least = m_sides.at(i).least();
        const double need = lead + firstLetters(i);
        ColumnShare::Room r{c.flex};
        // (A pixel more for a text to show whole: the edges are rounded to whole pixels.)
        if (isCutWhole(i)) {
            r.wants = lead + m_want.at(i) + full + 1;
        } else if (c.kind == Kind::Text || c.kind == Kind::Name) {
            r.wants = lead + std::max(m_want.at(i), m_title.at(i)) + full + 1;
            r.uses = std::max(r.wants, need + full);
            // A lead wider than what stands in it is room for every text cut short, this one's
            // among them (on a line short of the shares, the name's own: see below).
            r.gives = c.lead - lead;
        } else {
            r.uses = lead + contentOf(i) + full;
        }
        rooms.append(r);
        Steps s;
        if (isCutWhole(i)) {
            // Cells cut whatever their column's width (a server text of thousands of
            // characters in a pill) are a text that gives way like the others.
            const double first = lead + ColumnShare::kTextFloor;
            s.first = {first + full, first + least, first + least, first + least};
        } else {
            switch (c.kind) {
                case Kind::Fixed: {
                    // Its own width; its room beyond its cells and title goes with the whole
                    // columns', its side space with the others.
                    const double cell = c.lead + c.width;
                    const double content = lead + contentOf(i);
                    s.first = {cell + full, content + full, content + least, content + least};
                    break;
                }
                case Kind::Whole: {
                    // Its share while its cells fit in it (what it does not use goes to the
                    // texts cut short, below); beyond that only what its cells need, with the
                    // least side space, as the room is taken from the texts.
                    const double whole = lead + std::max(m_need.at(i), titleNeed(i)) + least;
                    s.first = {std::max(shareOf(c), whole), whole, whole, whole};
                    s.titleWhole = whole;
                    s.titleCut =
                        lead + least +
                        std::max(m_need.at(i), std::min(titleNeed(i), ColumnShare::kTextFloor));
                    break;
                }
                case Kind::Text:
                    // Its first letters and its title; short of room, the title gives way with
                    // those of the whole columns.
                    s.first = {need + full, need + least, need + least, need + least};
                    s.titleWhole = need + least;
                    s.titleCut = lead + m_need.at(i) + least;
                    break;
                case Kind::Name: {
                    // Its share with what stands before it on top; with the side space of the
                    // fixed cells, that goes back to a share of the line that holds it; then,
                    // before any other title is cut, down to its first letters and its own title.
                    const double kept = std::max(c.lead + shareOf(c) + full, need + full);
                    const double held =
                        std::max(flex > 0 ? (flexRoom + onTop) * c.flex / flex : 0.0, need + full);
                    s.first = {kept, kept, std::min(kept, held), need + least};
                    s.last = lead + m_need.at(i) + least;
                    break;
                }
            }
        }
        if (s.titleCut <= 0) s.titleWhole = s.titleCut = s.first.last();
        steps.append(s);
    }
    // The titles that give way, widest first (then from the left).
    QList<qsizetype> cutOrder;
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (steps.at(i).titleCut < steps.at(i).titleWhole) cutOrder.append(i);
    std::stable_sort(cutOrder.begin(), cutOrder.end(),
                     [this](qsizetype a, qsizetype b) { return m_title.at(a) > m_title.at(b); });
    QList<ColumnShare::Column> shares;
    shares.reserve(m_columns.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Steps& s = steps.at(i);
        ColumnShare::Column column{m_columns.at(i).flex, s.first};
        if (m_columns.at(i).kind == Kind::Fixed) column.flex = 0;
        const qsizetype rank = cutOrder.indexOf(i);
        for (qsizetype k = 0; k < cutOrder.size(); ++k)
            column.steps.append(rank >= 0 && rank <= k ? s.titleCut : s.titleWhole);
        if (s.last >= 0) column.steps.append(s.last);
        shares.append(column);
    }
    // On a line too short for every column's share the name is under its share: its lead
    // stays its own, for its text, rather than going to texts that keep more than their first
    // letters.
    double firstSteps = 0;
    for (const ColumnShare::Column& c : shares) firstSteps += c.steps.value(0);
    if (firstSteps > room + 0.5)
        for (ColumnShare::Room& r : rooms) r.gives = 0;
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
    const Sides& s = m_sides.at(index);
    // The space left beside what the column's cells and its title need narrows first, down to
    // the least; the two sides together never take more than is left beside them.
    int content = c.kind == Kind::Fixed ? contentOf(index) : firstLetters(index);
    if (c.kind == Kind::Whole) content = std::max(content, titleNeed(index));
    if (isCutWhole(index)) content = ColumnShare::kTextFloor;
    const int sides =
        std::clamp(columnWidth - leadIn(index, columnWidth) - content, s.least(), s.full());
    const double part =
        s.full() > s.least() ? double(sides - s.least()) / (s.full() - s.least()) : 1.0;
    *before = s.leastLeft + int(std::lround((s.left - s.leastLeft) * part));
    *after = sides - *before;
}

#include "custom/widgets/table_columns.h"

#include "custom/widgets/column_share.h"
#include "custom/widgets/weighted_row.h"

#include <algorithm>
#include <cmath>

namespace {
// What a cell shown whole needs: its own width, up to the most any such cell asks for.
int needOf(const QWidget* cell) {
    return std::clamp(cell->sizeHint().width(), 0, ColumnShare::kWholeMost);
}
}  // namespace

TableColumns::TableColumns(const QList<Column>& columns, const Options& options, QObject* parent)
    : QObject(parent), m_columns(columns), m_options(options) {
    m_need.resize(m_columns.size());
    m_title.resize(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        // A text that gives way needs its first letters, whatever it holds: measuring it would
        // cost every refill a layout of the cell.
        if (c.kind == Kind::Text || c.kind == Kind::Name)
            m_need[i] = ColumnShare::kTextFloor + c.textExtra;
    }
}

int TableColumns::indexOf(QStringView name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).name == name) return int(i);
    return -1;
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
        if (m_columns.at(i).kind != Kind::Whole) continue;
        int need = m_need.at(i);
        for (const WeightedRow* row : rows) {
            const QWidget* cell = row->cell(int(i));
            if (cell && !cell->isHidden()) need = std::max(need, needOf(cell));
        }
        if (need == m_need.at(i)) continue;
        m_need[i] = need;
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
    for (const Column& c : m_columns) {
        if (c.kind == Kind::Fixed)
            fixed += c.width + full;
        else
            flex += c.flex;
    }
    const double flexRoom = std::max(0.0, room - fixed);

    // The steps in which the columns give way, in order: (0) with room; (1) the other texts to
    // their first letters; (2) the side space of the cells shown whole and of the fixed ones;
    // (3) the titles of whole columns to their first letters; (4) the name to its first letters.
    QList<ColumnShare::Column> shares;
    shares.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns.at(i);
        const double need = c.lead + m_need.at(i);
        switch (c.kind) {
            case Kind::Fixed: {
                const double cell = c.lead + c.width;
                shares.append(
                    ColumnShare::Column{0, {cell + full, cell + full, cell + least, cell + least}});
                break;
            }
            case Kind::Whole: {
                const double whole = c.lead + std::max(m_need.at(i), m_title.at(i));
                const double cut =
                    c.lead +
                    std::max(m_need.at(i), std::min(m_title.at(i), ColumnShare::kTextFloor));
                shares.append(ColumnShare::Column{
                    c.flex, {whole + full, whole + full, whole + least, cut + least}});
                break;
            }
            case Kind::Text:
                shares.append(ColumnShare::Column{c.flex, {need + full, need + least}});
                break;
            case Kind::Name: {
                const double own = flex > 0 ? flexRoom * c.flex / flex : 0;
                const double kept =
                    std::max(own, double(c.lead + c.textExtra + ColumnShare::kNameFloor + full));
                shares.append(ColumnShare::Column{c.flex, {kept, kept, kept, kept, need + least}});
                break;
            }
        }
    }
    QList<double> widths = ColumnShare::widths(room, shares);
    levelTexts(widths);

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

void TableColumns::levelTexts(QList<double>& widths) const {
    // The other texts give the name what they would show beyond it: no text of the row has
    // more room than the main name's. Their widths add up as before.
    const int name = int(std::find_if(m_columns.begin(), m_columns.end(),
                                      [](const Column& c) { return c.kind == Kind::Name; }) -
                         m_columns.begin());
    if (name >= m_columns.size()) return;
    const Column& named = m_columns.at(name);
    const double nameText = widths.at(name) - named.lead - named.textExtra;
    // The texts by their room, widest first.
    QList<QPair<double, qsizetype>> texts;
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).kind == Kind::Text)
            texts.append({widths.at(i) - m_columns.at(i).lead - m_columns.at(i).textExtra, i});
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // The level that the widest texts come down to and the name comes up to.
    double given = nameText;
    double level = nameText;
    qsizetype capped = 0;
    while (capped < texts.size() && texts.at(capped).first > level) {
        given += texts.at(capped).first;
        ++capped;
        level = given / double(capped + 1);
    }
    if (capped == 0) return;
    for (qsizetype k = 0; k < capped; ++k) {
        const qsizetype i = texts.at(k).second;
        widths[i] = level + m_columns.at(i).lead + m_columns.at(i).textExtra;
    }
    widths[name] = level + named.lead + named.textExtra;
}

void TableColumns::insetIn(qsizetype index, int columnWidth, int* before, int* after) const {
    const Column& c = m_columns.at(index);
    const Inset& inset = m_options.inset;
    int b = inset.before;
    int a = inset.after;
    {
        // The space left beside what the column's cells need (and the first letters of its
        // title) narrows first.
        int content = c.kind == Kind::Fixed ? c.width : m_need.at(index);
        if (c.kind == Kind::Whole)
            content = std::max(content, std::min(m_title.at(index), ColumnShare::kTextFloor));
        const int spare = columnWidth - c.lead - content;
        const int full = inset.before + inset.after;
        const int least = inset.leastBefore + inset.leastAfter;
        const double part =
            full > least ? std::clamp(double(spare - least) / (full - least), 0.0, 1.0) : 1.0;
        b = int(std::lround(inset.leastBefore + (inset.before - inset.leastBefore) * part));
        a = int(std::lround(inset.leastAfter + (inset.after - inset.leastAfter) * part));
    }
    if (c.alignRight) std::swap(a, b);
    *before = b;
    *after = a;
}

#include "views/settings/layout/product_category/weighted_row.h"

#include "custom/widgets/column_share.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {
// Room after a cell before the next column's text begins.
constexpr int kAfterCell = 12;
}  // namespace

WeightedRow::WeightedRow(const QMargins& padding, QWidget* parent) : QWidget(parent), m_padding(padding) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WeightedRow::addFixed(QWidget* cell, int width) {
    cell->setParent(this);
    m_slots.append({cell, width, 0, false, {}});
    relayout();
}

void WeightedRow::addGap(int width) {
    m_slots.append({nullptr, width, 0, false, {}});
    relayout();
}

void WeightedRow::addCell(QWidget* cell, int weight, bool alignRight) {
    cell->setParent(this);
    m_slots.append({cell, 0, weight, alignRight, {}});
    relayout();
}

QRect WeightedRow::columnOf(const QWidget* cell) const {
    for (const Slot& slot : m_slots)
        if (slot.cell == cell) return slot.column;
    return {};
}

QList<int> WeightedRow::wholeColumns() const {
    QList<int> floors;
    floors.reserve(m_slots.size());
    for (const Slot& slot : m_slots)
        floors.append(slot.weight > 0 && slot.cell ? ColumnShare::cellFloor(slot.cell) + kAfterCell
                                                   : 0);
    return floors;
}

void WeightedRow::setColumnFloors(const QList<int>& floors, const QList<int>& least) {
    if (floors == m_floors && least == m_least) return;
    m_floors = floors;
    m_least = least;
    relayout();
}

void WeightedRow::lineUp(const QList<WeightedRow*>& rows, const QList<WeightedRow*>& measured,
                         const QList<int>& base) {
    auto widen = [](QList<int>& widest, const QList<int>& floors) {
        if (widest.size() < floors.size()) widest.resize(floors.size());
        for (qsizetype i = 0; i < floors.size(); ++i) widest[i] = std::max(widest[i], floors[i]);
    };
    QList<int> least = rows.isEmpty() ? QList<int>() : rows.first()->m_least;
    for (const WeightedRow* row : measured) widen(least, row->wholeColumns());
    QList<int> floors = least;
    widen(floors, base);
    for (WeightedRow* row : rows) row->setColumnFloors(floors, least);
}

QSize WeightedRow::sizeHint() const {
    int height = 0;
    int width = m_padding.left() + m_padding.right();
    for (const Slot& slot : m_slots) {
        if (slot.cell) height = std::max(height, slot.cell->sizeHint().height());
        width += slot.fixed;
    }
    return {width, height + m_padding.top() + m_padding.bottom()};
}

QSize WeightedRow::minimumSizeHint() const { return sizeHint(); }

void WeightedRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool WeightedRow::event(QEvent* event) {
    // A cell whose size hint changed asks the line to lay out again. The line's widths never
    // depend on its cells, so while it keeps its height (cells given new texts) only its own
    // cells are placed again: the table around it stays as laid out.
    if (event->type() == QEvent::LayoutRequest) {
        if (isHidden() || height() <= 0 || sizeHint().height() != height()) updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}

void WeightedRow::relayout() {
    const QRect area = rect().marginsRemoved(m_padding);
    int fixed = 0;
    QList<ColumnShare::Column> weighted;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        fixed += m_slots[i].fixed;
        if (m_slots[i].weight > 0)
            weighted.append(
                {m_slots[i].weight, double(m_floors.value(i)), double(m_least.value(i))});
    }
    const QList<double> widths = ColumnShare::widths(std::max(0, area.width() - fixed), weighted);
    int x = area.left();
    // Edges are rounded from the running total, so the columns end exactly at the right edge.
    double soFar = 0;
    qsizetype at = 0;
    for (Slot& slot : m_slots) {
        int w = slot.fixed;
        if (slot.weight > 0) {
            const int start = int(std::floor(soFar + 1e-6));
            soFar += widths[at++];
            w = int(std::floor(soFar + 1e-6)) - start;
        }
        slot.column = QRect(x, area.top(), w, area.height());
        x += w;
        if (!slot.cell) continue;
        const QSize hint = slot.cell->sizeHint();
        const bool grows = slot.fixed > 0 || (slot.cell->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
        // A cell never takes more than its maximum width (a fixed-size button keeps its place at
        // the side it is aligned to).
        const int cw = std::min(grows ? slot.column.width() : std::min(hint.width(), slot.column.width()),
                                slot.cell->maximumWidth());
        const int ch = std::min(std::max(hint.height(), 1), std::max(area.height(), 1));
        const int cx = slot.alignRight ? slot.column.right() + 1 - cw : slot.column.left();
        slot.cell->setGeometry(cx, area.top() + (area.height() - ch) / 2, cw, ch);
    }
}

#include "views/settings/layout/product_category/weighted_row.h"

#include <QEvent>

#include <algorithm>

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
    int weights = 0;
    for (const Slot& slot : m_slots) {
        fixed += slot.fixed;
        weights += slot.weight;
    }
    const int share = std::max(0, area.width() - fixed);
    int x = area.left();
    int weightSoFar = 0;
    for (Slot& slot : m_slots) {
        int w = slot.fixed;
        if (slot.weight > 0 && weights > 0) {
            // Rounded from the running total, so the columns end exactly at the right edge.
            const int start = share * weightSoFar / weights;
            weightSoFar += slot.weight;
            w = share * weightSoFar / weights - start;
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

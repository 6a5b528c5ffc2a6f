/*
 * Rebuilds the grid when a resize crosses the breakpoint, with the breakpoint itself counting as
 * wide.
 */
#include "views/inventory/add_product/widgets/adaptive_columns.h"

#include <QGridLayout>
#include <QResizeEvent>

AdaptiveColumns::AdaptiveColumns(int breakpoint, Arrange arrange, QWidget* parent)
    : QWidget(parent), m_breakpoint(breakpoint), m_arrange(std::move(arrange)) {}

void AdaptiveColumns::arrangeFor(int width) {
    const bool wide = width >= m_breakpoint;
    // The m_arranged flag lets the first narrow call through, since m_wide already starts as
    // false.
    if (m_arranged && wide == m_wide) return;
    m_arranged = true;
    m_wide = wide;
    // A widget takes only one layout, so the old one goes first; deleting it leaves the placed
    // widgets alive.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    m_arrange(grid, wide);
}

void AdaptiveColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeFor(event->size().width());
}

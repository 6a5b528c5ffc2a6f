/*
 * Stacks the strip above an optional pager, without gaps; with `Fill` the strip takes the spare
 * height, otherwise it gets no stretch.
 */
#include "custom/widgets/table_frame.h"

#include <QVBoxLayout>

TableFrame::TableFrame(QWidget* table, const Options& options, QWidget* parent)
    : QWidget(parent), m_width(options.width) {
    setObjectName(QStringLiteral("tableFrame"));
    auto* column = m_column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // `Width::Card` passes 0, so a `minimumTableWidth` given with it has no effect.
    m_strip = new SidewaysStrip(table, m_width == Width::Card ? 0 : options.minimumTableWidth,
                                options.height);
    column->addWidget(m_strip, options.height == SidewaysStrip::Height::Fill ? 1 : 0);
    if (options.pager) setPager(options.pager);
    setSizePolicy(QSizePolicy::Expanding, options.height == SidewaysStrip::Height::Fill
                                              ? QSizePolicy::Expanding
                                              : QSizePolicy::Preferred);
}

// The frame deletes the pager it replaces, later from the event loop; null leaves it without one.
void TableFrame::setPager(QWidget* pager) {
    if (m_pager) {
        m_column->removeWidget(m_pager);
        m_pager->deleteLater();
    }
    m_pager = pager;
    if (pager) m_column->addWidget(pager);
}

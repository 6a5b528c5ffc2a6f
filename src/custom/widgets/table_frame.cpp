#include "custom/widgets/table_frame.h"

#include <QVBoxLayout>

#include <algorithm>

TableFrame::TableFrame(QWidget* table, const Options& options, QWidget* parent)
    : QWidget(parent), m_pager(options.pager), m_floor(options.minimumTableWidth) {
    setObjectName(QStringLiteral("tableFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_strip = new SidewaysStrip(table, options.minimumTableWidth, options.height, options.bar);
    column->addWidget(m_strip, options.height == SidewaysStrip::Height::Fill ? 1 : 0);
    if (options.pager) column->addWidget(options.pager);
    setSizePolicy(QSizePolicy::Expanding, options.height == SidewaysStrip::Height::Fill
                                              ? QSizePolicy::Expanding
                                              : QSizePolicy::Preferred);
}

void TableFrame::setMinimumTableWidth(int width) {
    m_strip->setMinimumContentWidth(std::max(m_floor, width));
}

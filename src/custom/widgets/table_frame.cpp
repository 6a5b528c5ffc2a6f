#include "custom/widgets/table_frame.h"

#include <QVBoxLayout>

TableFrame::TableFrame(QWidget* table, const Options& options, QWidget* parent)
    : QWidget(parent), m_pager(options.pager), m_width(options.width) {
    setObjectName(QStringLiteral("tableFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_strip = new SidewaysStrip(table, m_width == Width::Card ? 0 : options.minimumTableWidth,
                                options.height, options.bar);
    column->addWidget(m_strip, options.height == SidewaysStrip::Height::Fill ? 1 : 0);
    if (options.pager) column->addWidget(options.pager);
    setSizePolicy(QSizePolicy::Expanding, options.height == SidewaysStrip::Height::Fill
                                              ? QSizePolicy::Expanding
                                              : QSizePolicy::Preferred);
}

/*
 * Puts together the title line, the filter pills and the table with its pager, and ties the pills
 * to the controller in both directions. A tapped pill sets the controller's filter, and the
 * controller's filtersChanged marks the pill, so a filter set elsewhere shows here too. The narrow
 * flag decides how the table gets its width, the compact flag how tightly things are drawn.
 */
#include "views/customers/widgets/customer_card.h"

#include "controllers/customers/customer_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/table_frame.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/customers/widgets/customer_filter_pills.h"
#include "views/customers/widgets/customer_pager.h"
#include "views/customers/widgets/customer_table.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CustomerCard::CustomerCard(CustomerController* controller, bool narrow, bool compact,
                           QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"customerCard"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The selector is the object name set above, so the border and corners stay off the child
    // widgets; the two names must change together.
    setStyleSheet(
        u"#customerCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);

    auto* column = new QVBoxLayout(this);
    // Keeps the children off the card's own 1 pixel border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(compact ? 12 : 16, compact ? 12 : 16, compact ? 12 : 16,
                                  compact ? 12 : 16);
    titleLine->setSpacing(12);
    // Cut with an ellipsis (whole on hover) rather than pushing the pills out on a very narrow
    // window.
    auto* title = new ElidedLabel(u"All Customers"_s);
    title->setObjectName(u"customerCardTitle"_s);
    title->setFont(KitFont::inter(compact ? 16 : 18, QFont::DemiBold));
    title->setColor(QColor::fromRgba(0xFF101828));
    title->setToolTip(ToolTipText::plain(title->text()));
    // The title takes all the spare width, which holds the pills at the right edge.
    titleLine->addWidget(title, 1);
    m_pills =
        new CustomerFilterPills(controller ? controller->filter() : CustomerFilter::all, compact);
    titleLine->addWidget(m_pills, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(titleLine);

    m_table = new CustomerTable(
        controller, compact ? CustomerTableDensity::compact() : CustomerTableDensity::regular());
    TableFrame::Options frame;
    // The desktop table is as wide as the card; the narrow layouts move it sideways.
    frame.width = narrow ? TableFrame::Width::AtLeast : TableFrame::Width::Card;
    frame.minimumTableWidth = kStripWidth;
    // The table makes the pager, so it has to exist before the frame's options are filled in.
    frame.pager = m_table->pager();
    m_frame = new TableFrame(m_table, frame);
    // White under the table as in the card.
    for (QWidget* w : {static_cast<QWidget*>(m_table), m_frame->strip()->viewport()}) {
        // A palette colour shows on these widgets only when they fill their own background.
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::white);
        w->setPalette(pal);
    }
    column->addWidget(m_frame);
    // Room below the pager for the card's rounded corners on the narrow layouts.
    if (narrow) column->addSpacing(8);

    connect(m_pills, &CustomerFilterPills::chosen, this, [this](CustomerFilter filter) {
        if (m_controller) m_controller->setFilter(filter);
    });
    if (m_controller) {
        connect(m_controller, &CustomerController::filtersChanged, this, [this] {
            // Checked again because the pointer clears itself when the controller is destroyed.
            if (m_controller) m_pills->setCurrent(m_controller->filter());
        });
    }
}

SidewaysStrip* CustomerCard::strip() const {
    return m_frame->strip();
}

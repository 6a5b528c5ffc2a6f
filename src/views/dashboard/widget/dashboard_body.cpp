/*
 * Builds the dashboard's content once, in the constructor: a heading, the statistics row and four
 * cards, placed in the column that scrollingPage returns. The stacked flag does not change what is
 * created, just how the four cards are arranged. The pointers stay in members so that the
 * accessors can hand them out. The statistics row is given its controller here, while the four
 * cards are created without one.
 */
#include "views/dashboard/widget/dashboard_body.h"

#include "controllers/dashboard/statistics_controller.h"
#include "custom/layout/scrolling_page.h"
#include "custom/widgets/kit_font.h"
#include "views/dashboard/widget/charts/period_chart_card.h"
#include "views/dashboard/widget/charts/topsellingcategory.h"
#include "views/dashboard/widget/stat_cards_row.h"
#include "views/dashboard/widget/topproducts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kGap = 18;
constexpr int kLowerRowHeight = 380;
}  // namespace

DashboardBody::DashboardBody(bool stacked, QWidget* parent) : QWidget(parent) {
    setObjectName(u"dashboardBody"_s);
    QVBoxLayout* column = scrollingPage(this, u"dashboardScroll"_s, kGap);

    auto* heading = new QLabel(u"Dashboard"_s);
    heading->setObjectName(u"dashboardHeading"_s);
    heading->setFont(KitFont::plexSans(24, QFont::DemiBold));
    heading->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(heading);

    m_cards = new StatCardsRow(StatisticsController::findOrRegister());
    column->addWidget(m_cards);

    m_revenue = new Revenuechart;
    m_sales = new Saleschart;
    m_categories = new Topsellingcategory;
    m_products = new Topproducts;

    if (stacked) {
        column->addWidget(m_revenue);
        column->addWidget(m_sales);
        // Under each other in the scrolling column, these two need a height of their own; the two
        // charts above keep the height they ask for.
        m_categories->setFixedHeight(kLowerRowHeight);
        m_products->setFixedHeight(kLowerRowHeight);
        column->addWidget(m_categories);
        column->addWidget(m_products);
    } else {
        auto* charts = new QHBoxLayout;
        charts->setSpacing(kGap);
        // Ignored takes the size hint out of the width reckoning, so the equal stretch factors
        // halve the row whatever width each chart would ask for.
        m_revenue->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_sales->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        charts->addWidget(m_revenue, 1);
        charts->addWidget(m_sales, 1);
        column->addLayout(charts);

        auto* lower = new QWidget;
        lower->setObjectName(u"dashboardLowerRow"_s);
        lower->setFixedHeight(kLowerRowHeight);
        auto* row = new QHBoxLayout(lower);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kGap);
        // The same even split as above; Expanding lets both cards fill the fixed height of the
        // row.
        m_categories->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        m_products->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(m_categories, 1);
        row->addWidget(m_products, 1);
        column->addWidget(lower);
    }
    // Takes up spare height, so that short content stays at the top instead of spreading out.
    column->addStretch(1);
}

/*
 * Shows income per category as a bar chart that is redrawn from the controller on each changed
 * signal. The pill has no choices, so it only displays the period the data carries and the user
 * cannot switch it here.
 */
#include "views/dashboard/widget/charts/topsellingcategory.h"

#include "controllers/dashboard/top_selling_category_controller.h"
#include "custom/widgets/bar_chart.h"
#include "helpers/number_format_helper.h"

using namespace Qt::Literals::StringLiterals;

Topsellingcategory::Topsellingcategory(QWidget* parent)
    : ChartCard(u"Top Selling Category"_s, parent),
      m_controller(TopSellingCategoryController::findOrRegister()) {
    setObjectName(u"topSellingCategory"_s);
    m_pill = new ChartPill(u"Monthly"_s);
    m_pill->setObjectName(u"topSellingCategoryPeriod"_s);
    setHeaderControl(m_pill);

    m_chart = new BarChart;
    m_chart->setObjectName(u"topSellingCategoryChart"_s);
    BarChart::Style style;
    style.barWidth = 28;
    style.bottomReserved = 28;
    style.labelEveryBar = true;  // each bar names its category, cut to its slot
    m_chart->setStyle(style);
    m_chart->setEmptyText(u"No category data"_s);
    // The stretch lets the chart take the height left in the card instead of a fixed one.
    setBody(m_chart, 1);

    connect(m_controller, &TopSellingCategoryController::changed, this,
            &Topsellingcategory::refresh);
    // Takes in data the controller may hold already, without waiting for a signal.
    refresh();
}

void Topsellingcategory::refresh() {
    if (!m_controller) return;
    const auto data = m_controller->data();
    // Before any data is there, the pill falls back to the text it was made with.
    m_pill->setText(data ? data->periodLabel : u"Monthly"_s);
    m_chart->setLoading(m_controller->isLoading());
    m_chart->setFailed(m_controller->loadState() == LoadState::Failed,
                       m_controller->errorMessage());
    QList<BarChart::Bar> bars;
    // Made a double before dividing, so the fraction is kept: an income of 250,000 gives a bar of
    // 2.5, with the full name and amount in its hint.
    for (const TopSellingCategoryChartItem& item : m_controller->chartData())
        bars.append({item.categoryName, double(item.income) / 100000.0,
                     item.categoryName + u"\n"_s +
                         NumberFormatHelper::formatCompactMoney(double(item.income))});
    m_chart->setBars(bars);
}

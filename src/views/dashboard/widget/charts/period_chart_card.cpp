/*
 * Joins a period controller to a chart card with a "Daily"/"Monthly" pill. A choice goes to the
 * controller's setPeriod(), and its changed signal brings refresh(), which copies period, loading,
 * failure and bars into the widgets. The two concrete cards differ only in their texts, object
 * names and the data member that barsOf() reads from each point.
 */
#include "views/dashboard/widget/charts/period_chart_card.h"

#include "controllers/dashboard/revenue_metrics_controller.h"
#include "controllers/dashboard/sales_metrics_controller.h"
#include "helpers/number_format_helper.h"

#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr double kUnit = 100000.0;  // naira per chart unit
}

QString PeriodChartCard::_shortPeriodLabel(const QString& period) {
    const qsizetype comma = period.indexOf(u',');
    return (comma < 0 ? period : period.left(comma)).trimmed();
}

BarChart::Bar PeriodChartCard::barFor(const QString& period, double amount) {
    // An amount of 250,000 for "Mon, 03 Mar" gives a bar 2.5 high labelled "Mon", while the hint
    // keeps the whole period above the amount.
    return {_shortPeriodLabel(period), amount / kUnit,
            period.trimmed() + u"\n"_s + NumberFormatHelper::formatCompactMoney(amount)};
}

PeriodChartCard::PeriodChartCard(PeriodMetricsController* controller, Settings settings,
                                 BarsOf bars, QWidget* parent)
    : ChartCard(settings.title, parent), m_controller(controller), m_bars(std::move(bars)) {
    // A plain wrapper around the pill, so that pillName and choiceName each have a widget to name.
    auto* pill = new QWidget;
    pill->setObjectName(settings.pillName);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(0, 0, 0, 0);
    m_choice =
        new ChartPill(controller ? controller->selectedPeriod() : PeriodMetricsController::kDaily,
                      {PeriodMetricsController::kDaily, PeriodMetricsController::kMonthly});
    m_choice->setObjectName(settings.choiceName);
    pillRow->addWidget(m_choice);
    setHeaderControl(pill);

    m_chart = new BarChart;
    m_chart->setObjectName(settings.choiceName + u"_chart"_s);
    m_chart->setFixedHeight(240);
    m_chart->setEmptyText(settings.emptyText);
    setBody(m_chart);

    if (controller) {
        connect(m_choice, &ChartPill::chosen, controller, &PeriodMetricsController::setPeriod);
        connect(controller, &PeriodMetricsController::changed, this, &PeriodChartCard::refresh);
    }
    // Shows what the controller already holds, as its changed signal may have come before this
    // card was made.
    refresh();
}

void PeriodChartCard::refresh() {
    if (!m_controller) return;
    // The pill takes its text from the controller, so a choice shows only once the controller
    // reports it as selected.
    m_choice->setText(m_controller->selectedPeriod());
    m_chart->setLoading(m_controller->isLoading());
    m_chart->setFailed(m_controller->loadState() == LoadState::Failed,
                       m_controller->errorMessage());
    m_chart->setBars(m_bars());
}

namespace {
// The bars of a controller's points: each point's `amount`, labelled by its period.
template <class Controller, class Point>
PeriodChartCard::BarsOf barsOf(Controller* controller, double Point::*amount) {
    // The card keeps this function for its whole life, so the controller is held by a guarded
    // pointer; once it is gone the list is empty.
    return [c = QPointer(controller), amount] {
        QList<BarChart::Bar> bars;
        if (!c) return bars;
        for (const Point& point : c->chartData())
            bars.append(PeriodChartCard::barFor(point.period, point.*amount));
        return bars;
    };
}
}  // namespace

// Delegates so that the controller is looked up once and the same pointer reaches both the base
// class and barsOf().
Revenuechart::Revenuechart(QWidget* parent)
    : Revenuechart(RevenueMetricsController::findOrRegister(), parent) {}

// The revenue card plots each period's profit.
Revenuechart::Revenuechart(RevenueMetricsController* controller, QWidget* parent)
    : PeriodChartCard(
          controller,
          {u"Revenue"_s, u"No revenue data"_s, u"revenue_chart_dropdown"_s, u"revenue_period"_s},
          barsOf(controller, &RevenueChartData::profit), parent) {
    setObjectName(u"revenueChart"_s);
}

Saleschart::Saleschart(QWidget* parent)
    : Saleschart(SalesMetricsController::findOrRegister(), parent) {}

// Same pattern as the revenue card, but each bar's height comes from totalAmount.
Saleschart::Saleschart(SalesMetricsController* controller, QWidget* parent)
    : PeriodChartCard(
          controller,
          {u"Sales Metrics"_s, u"No sales data"_s, u"sales_chart_dropdown"_s, u"sales_period"_s},
          barsOf(controller, &ChartData::totalAmount), parent) {
    setObjectName(u"salesChart"_s);
}

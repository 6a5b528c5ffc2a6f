#pragma once

#include "custom/widgets/bar_chart.h"
#include "views/dashboard/widget/charts/chart_card.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class PeriodMetricsController;
class RevenueMetricsController;
class SalesMetricsController;

// A chart card with the "Daily"/"Monthly" drop-down: the revenue and the sales charts. The
// chart area, 240 high, shows the progress circle while reading, the error text after a
// failure, the empty text when the answer has no points, else one bar per point.
class PeriodChartCard : public ChartCard {
    Q_OBJECT
public:
    struct Settings {
        QString title;       // "Revenue"
        QString emptyText;   // "No revenue data"
        QString pillName;    // object name of the pill: "revenue_chart_dropdown"
        QString choiceName;  // object name of the drop-down inside it: "revenue_period"
    };
    using BarsOf = std::function<QList<BarChart::Bar>()>;

    PeriodChartCard(PeriodMetricsController* controller, Settings settings, BarsOf bars,
                    QWidget* parent = nullptr);

    BarChart* chart() const { return m_chart; }
    ChartPill* periodChoice() const { return m_choice; }

    // The label under a bar: the text before its first comma, trimmed ("Mon, 03 Mar" gives
    // "Mon"); the whole trimmed text when it has no comma.
    static QString _shortPeriodLabel(const QString& period);
    // A bar for an amount in naira: its height in units of 100,000, its hint the whole period
    // and the amount.
    static BarChart::Bar barFor(const QString& period, double amount);

private:
    void refresh();

    QPointer<PeriodMetricsController> m_controller;
    BarsOf m_bars;
    BarChart* m_chart;
    ChartPill* m_choice;
};

// The "Revenue" card: each period's profit.
class Revenuechart : public PeriodChartCard {
    Q_OBJECT
public:
    // Uses the registered controller, registering one for the current page when none is.
    explicit Revenuechart(QWidget* parent = nullptr);

private:
    Revenuechart(RevenueMetricsController* controller, QWidget* parent);
};

// The "Sales Metrics" card: each period's amount sold.
class Saleschart : public PeriodChartCard {
    Q_OBJECT
public:
    // Uses the registered controller, registering one for the current page when none is.
    explicit Saleschart(QWidget* parent = nullptr);

private:
    Saleschart(SalesMetricsController* controller, QWidget* parent);
};

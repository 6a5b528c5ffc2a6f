#pragma once

#include "controllers/dashboard/period_metrics_controller.h"
#include "models/revenue_metrics_model.h"
#include "repo/metrics/revenue_metrics_repo.h"

#include <QList>

#include <optional>

// The revenue chart's controller: the revenue metrics of the chosen period.
class RevenueMetricsController : public PeriodMetricsController {
    Q_OBJECT
public:
    using PeriodMetricsController::PeriodMetricsController;

    // The registered controller, or a new one registered for the current page (which starts
    // the daily read).
    static RevenueMetricsController* findOrRegister();

    // The last answer; none before the first and after a failure.
    const std::optional<RevenueMetrics>& metrics() const { return m_metrics; }
    // The points of the answer; none while there is no answer.
    QList<RevenueChartData> chartData() const {
        return m_metrics ? m_metrics->chartData : QList<RevenueChartData>();
    }
    bool hasMetrics() const override { return m_metrics.has_value(); }

protected:
    QCoro::Task<std::function<void()>> read(QString period) override;
    void forget() override { m_metrics.reset(); }

private:
    RevenueMetricsRepo m_repo;
    std::optional<RevenueMetrics> m_metrics;
};

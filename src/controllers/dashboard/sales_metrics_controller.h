#pragma once

#include "controllers/dashboard/period_metrics_controller.h"
#include "models/sales_metrics_model.h"
#include "repo/metrics/sales_metrics_repo.h"

#include <QList>

#include <optional>

// The sales chart's controller: the sales metrics of the chosen period.
class SalesMetricsController : public PeriodMetricsController {
    Q_OBJECT
public:
    using PeriodMetricsController::PeriodMetricsController;

    // The registered controller, or a new one registered for the current page (which starts
    // the daily read).
    static SalesMetricsController* findOrRegister();

    // The last answer; none before the first and after a failure.
    const std::optional<SalesMetrics>& metrics() const { return m_metrics; }
    // The points of the answer; none while there is no answer.
    QList<ChartData> chartData() const {
        return m_metrics ? m_metrics->chartData : QList<ChartData>();
    }
    bool hasMetrics() const override { return m_metrics.has_value(); }

protected:
    QCoro::Task<std::function<void()>> read(QString period) override;
    void forget() override { m_metrics.reset(); }

private:
    SalesMetricsRepo m_repo;
    std::optional<SalesMetrics> m_metrics;
};

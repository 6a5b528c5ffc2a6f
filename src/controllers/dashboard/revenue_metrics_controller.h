#pragma once

#include "controllers/dashboard/period_metrics_controller.h"
#include "models/revenue_metrics_model.h"
#include "repo/metrics/revenue_metrics_repo.h"

// The revenue chart's controller: the revenue metrics of the chosen period.
class RevenueMetricsController : public PeriodMetricsOf<RevenueMetrics> {
    Q_OBJECT
public:
    using PeriodMetricsOf::PeriodMetricsOf;

    // The registered controller, or a new one registered for the current page (which starts
    // the daily read).
    static RevenueMetricsController* findOrRegister() {
        return registered<RevenueMetricsController>();
    }

protected:
    QCoro::Task<RevenueMetrics> fetchPeriod(QString period) override {
        return m_repo.fetchRevenueMetrics(std::move(period));
    }

private:
    RevenueMetricsRepo m_repo;
};

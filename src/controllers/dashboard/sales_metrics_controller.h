#pragma once

#include "controllers/dashboard/period_metrics_controller.h"
#include "models/sales_metrics_model.h"
#include "repo/metrics/sales_metrics_repo.h"

// The sales chart's controller: the sales metrics of the chosen period.
class SalesMetricsController : public PeriodMetricsOf<SalesMetrics> {
    Q_OBJECT
public:
    using PeriodMetricsOf::PeriodMetricsOf;

    // The registered controller, or a new one registered for the current page (which starts
    // the daily read).
    static SalesMetricsController* findOrRegister() { return registered<SalesMetricsController>(); }

protected:
    QCoro::Task<SalesMetrics> fetchPeriod(QString period) override {
        return m_repo.fetchSalesMetrics(std::move(period));
    }

private:
    SalesMetricsRepo m_repo;
};

/*
 * Reads the sales chart's figures by handing its path, refusal text and failure prefix to the
 * shared metrics fetch.
 */
#include "repo/metrics/sales_metrics_repo.h"

#include "repo/metrics/metrics_call.h"

QCoro::Task<SalesMetrics> SalesMetricsRepo::fetchSalesMetrics(QString period) const {
    return MetricsCall::fetchAs<SalesMetrics>(
        {QStringLiteral("/api/sales-metrics"), QStringLiteral("Failed to fetch sales metrics"),
         QStringLiteral("Error fetching sales metrics: ")},
        std::move(period));
}

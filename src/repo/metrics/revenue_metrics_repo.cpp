/*
 * Gets the revenue metrics of one period by giving MetricsCall::fetchAs the path and failure
 * texts, and returns its task unchanged.
 */
#include "repo/metrics/revenue_metrics_repo.h"

#include "repo/metrics/metrics_call.h"

QCoro::Task<RevenueMetrics> RevenueMetricsRepo::fetchRevenueMetrics(QString period) const {
    return MetricsCall::fetchAs<RevenueMetrics>(
        {QStringLiteral("/api/revenue-metrics"), QStringLiteral("Failed to fetch revenue metrics"),
         QStringLiteral("Error fetching revenue metrics: ")},
        std::move(period));
}

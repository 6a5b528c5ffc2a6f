#include "repo/metrics/revenue_metrics_repo.h"

#include "repo/metrics/metrics_call.h"

QCoro::Task<RevenueMetrics> RevenueMetricsRepo::fetchRevenueMetrics(QString period) const {
    RevenueMetrics metrics;
    co_await MetricsCall::fetch(
        {QStringLiteral("/api/revenue-metrics"), QStringLiteral("Failed to fetch revenue metrics"),
         QStringLiteral("Error fetching revenue metrics: ")},
        std::move(period),
        [&metrics](const QJsonObject& data) { metrics = RevenueMetrics::fromJson(data); });
    co_return metrics;
}

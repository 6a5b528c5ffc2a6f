#include "repo/metrics/sales_metrics_repo.h"

#include "repo/metrics/metrics_call.h"

QCoro::Task<SalesMetrics> SalesMetricsRepo::fetchSalesMetrics(QString period) const {
    SalesMetrics metrics;
    co_await MetricsCall::fetch(
        {QStringLiteral("/api/sales-metrics"), QStringLiteral("Failed to fetch sales metrics"),
         QStringLiteral("Error fetching sales metrics: ")},
        std::move(period),
        [&metrics](const QJsonObject& data) { metrics = SalesMetrics::fromJson(data); });
    co_return metrics;
}

#pragma once

#include "models/revenue_metrics_model.h"

#include <QString>

#include <QCoroTask>

// The revenue chart's read: GET "/api/revenue-metrics?period=<daily|monthly>&limit=30".
class RevenueMetricsRepo {
public:
    // Fails as MetricsCall::fetch tells, with "Error fetching revenue metrics: " before the
    // reason and "Failed to fetch revenue metrics" for a refusal without a message.
    QCoro::Task<RevenueMetrics> fetchRevenueMetrics(QString period) const;
};

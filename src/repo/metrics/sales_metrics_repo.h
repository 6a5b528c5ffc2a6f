#pragma once

#include "models/sales_metrics_model.h"

#include <QString>

#include <QCoroTask>

// The sales chart's read: GET "/api/sales-metrics?period=<daily|monthly>&limit=30".
class SalesMetricsRepo {
public:
    // Fails as MetricsCall::fetch tells, with "Error fetching sales metrics: " before the
    // reason and "Failed to fetch sales metrics" for a refusal without a message.
    QCoro::Task<SalesMetrics> fetchSalesMetrics(QString period) const;
};

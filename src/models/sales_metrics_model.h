#pragma once

#include "models/period_metrics.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The "data" object of GET "/api/sales-metrics", read with the same strict rules as the
// revenue metrics (models/revenue_metrics_model.h).

// One period: the amount sold in it and the number of sales.
struct ChartData {
    QString period;
    double totalAmount = 0;
    qint64 transactionCount = 0;

    static ChartData fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct Summary {
    double totalAmount = 0;
    qint64 totalTransactions = 0;
    double averageAmount = 0;
    qint64 periodCount = 0;

    static Summary fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct SalesMetrics : PeriodMetrics<ChartData, Summary> {
    static SalesMetrics fromJson(const QJsonObject& json);
};

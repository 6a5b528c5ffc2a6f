#pragma once

#include "models/period_metrics.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The "data" object of GET "/api/revenue-metrics": one point per period, in the server's order,
// and the totals. Read strictly: texts must be texts, amounts JSON numbers, counts whole
// numbers, the points a list of objects and the totals an object; null or a missing key give
// the empty value. Any other value makes the whole answer unreadable (AppError).

struct RevenueChartData {
    QString period;  // the period's label
    double revenue = 0;
    double cost = 0;
    double profit = 0;

    static RevenueChartData fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct RevenueSummary {
    double totalRevenue = 0;
    double totalCost = 0;
    double totalProfit = 0;
    double averageProfit = 0;
    qint64 periodCount = 0;

    static RevenueSummary fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct RevenueMetrics : PeriodMetrics<RevenueChartData, RevenueSummary> {
    static RevenueMetrics fromJson(const QJsonObject& json);
};

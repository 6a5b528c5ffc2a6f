/*
 * Turns the revenue answer into points and totals and back again, with both directions using the
 * same key names so that what toJson writes can be read by the matching fromJson.
 */
#include "models/revenue_metrics_model.h"

#include "models/model_json.h"

using namespace Qt::Literals::StringLiterals;

// Profit is taken as sent, not worked out: revenue 100 and cost 60 with no profit key give profit
// 0, not 40.
RevenueChartData RevenueChartData::fromJson(const QJsonObject& json) {
    constexpr auto record = "revenue point"_L1;
    RevenueChartData d;
    d.period = ModelJson::requireText(json, "period"_L1, record);
    d.revenue = ModelJson::numberOrZero(json, "revenue"_L1, record);
    d.cost = ModelJson::numberOrZero(json, "cost"_L1, record);
    d.profit = ModelJson::numberOrZero(json, "profit"_L1, record);
    return d;
}

QJsonObject RevenueChartData::toJson() const {
    return {
        {u"period"_s, period}, {u"revenue"_s, revenue}, {u"cost"_s, cost}, {u"profit"_s, profit}};
}

// The five figures are read independently and never checked against the points or each other, so
// totalProfit 300 with periodCount 3 and no averageProfit gives an average of 0, not 100.
RevenueSummary RevenueSummary::fromJson(const QJsonObject& json) {
    constexpr auto record = "revenue summary"_L1;
    RevenueSummary s;
    s.totalRevenue = ModelJson::numberOrZero(json, "totalRevenue"_L1, record);
    s.totalCost = ModelJson::numberOrZero(json, "totalCost"_L1, record);
    s.totalProfit = ModelJson::numberOrZero(json, "totalProfit"_L1, record);
    s.averageProfit = ModelJson::numberOrZero(json, "averageProfit"_L1, record);
    s.periodCount = ModelJson::wholeNumberOrZero(json, "periodCount"_L1, record);
    return s;
}

QJsonObject RevenueSummary::toJson() const {
    return {{u"totalRevenue"_s, totalRevenue},
            {u"totalCost"_s, totalCost},
            {u"totalProfit"_s, totalProfit},
            {u"averageProfit"_s, averageProfit},
            {u"periodCount"_s, periodCount}};
}

RevenueMetrics RevenueMetrics::fromJson(const QJsonObject& json) {
    return read<RevenueMetrics>(json, "revenue metrics"_L1);
}

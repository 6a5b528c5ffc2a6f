/*
 * Converts sales points and their totals between JSON and structs, reading amounts as doubles and
 * counts as whole numbers, under key names that must stay equal in each fromJson and toJson pair.
 */
#include "models/sales_metrics_model.h"

#include "models/model_json.h"

using namespace Qt::Literals::StringLiterals;

ChartData ChartData::fromJson(const QJsonObject& json) {
    constexpr auto record = "sales point"_L1;
    ChartData d;
    d.period = ModelJson::requireText(json, "period"_L1, record);
    d.totalAmount = ModelJson::numberOrZero(json, "totalAmount"_L1, record);
    // A count goes through the whole-number reader because it lands in a qint64, while the amount
    // beside it may have a fraction.
    d.transactionCount = ModelJson::wholeNumberOrZero(json, "transactionCount"_L1, record);
    return d;
}

QJsonObject ChartData::toJson() const {
    return {{u"period"_s, period},
            {u"totalAmount"_s, totalAmount},
            {u"transactionCount"_s, transactionCount}};
}

// The average is copied from its own key: totalAmount 500 over 4 transactions without
// averageAmount leaves it at 0, not 125.
Summary Summary::fromJson(const QJsonObject& json) {
    constexpr auto record = "sales summary"_L1;
    Summary s;
    s.totalAmount = ModelJson::numberOrZero(json, "totalAmount"_L1, record);
    s.totalTransactions = ModelJson::wholeNumberOrZero(json, "totalTransactions"_L1, record);
    s.averageAmount = ModelJson::numberOrZero(json, "averageAmount"_L1, record);
    s.periodCount = ModelJson::wholeNumberOrZero(json, "periodCount"_L1, record);
    return s;
}

QJsonObject Summary::toJson() const {
    return {{u"totalAmount"_s, totalAmount},
            {u"totalTransactions"_s, totalTransactions},
            {u"averageAmount"_s, averageAmount},
            {u"periodCount"_s, periodCount}};
}

SalesMetrics SalesMetrics::fromJson(const QJsonObject& json) {
    return read<SalesMetrics>(json, "sales metrics"_L1);
}

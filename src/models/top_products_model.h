#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The answer of GET "/api/statistics/top-products": the best-selling products under
// "data"."chartData", in the order the server chose. Names take the text form of whatever was
// sent; counts are read from a number or a text whose value is whole (4, 4.0 and "4" alike;
// anything else reads as 0); the sales value must be a JSON number. "data" and "chartData" may be
// missing or null (empty); any other value of the wrong type makes the answer unreadable
// (AppError).

struct TopProductChartItem {
    QString productName;
    qint64 unitSold = 0;
    double salesValue = 0;
    qint64 stockLevel = 0;  // units in stock now
    qint64 minLevel = 0;    // the product's low-stock level

    static TopProductChartItem fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct TopProductsResponse {
    QList<TopProductChartItem> chartData;

    // The whole answer; its "status" is the repository's business.
    static TopProductsResponse fromJson(const QJsonObject& json);
};

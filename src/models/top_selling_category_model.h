#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The answer of GET "/api/statistics/top-categories-by-income": the business's categories by
// income, in the order the server chose. Names and labels take the text form of whatever was
// sent; incomes are whole money units, read from a number or a text whose value is whole
// (250000, 250000.0 and "250000" alike; anything else, "15.5" included, reads as 0). "data" and
// its "chartData" may be missing or null (empty); any other value that is not an object, or not
// a list of objects, makes the answer unreadable (AppError).

struct TopSellingCategoryChartItem {
    QString categoryName;
    qint64 income = 0;

    static TopSellingCategoryChartItem fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct TopSellingCategoryData {
    QString periodLabel;  // the period the figures cover
    QString month;        // sent alongside; not shown
    QList<TopSellingCategoryChartItem> chartData;

    static TopSellingCategoryData fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct TopSellingCategoryResponse {
    TopSellingCategoryData data;

    // The whole answer; its "status" is not looked at.
    static TopSellingCategoryResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

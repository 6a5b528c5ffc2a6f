/*
 * Reads the top-categories answer level by level, from the outer object to its data to each chart
 * entry, and writes it back the same way. Each level handles only its own keys and hands the
 * nested part to the type below.
 */
#include "models/top_selling_category_model.h"

#include "models/model_json.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

TopSellingCategoryChartItem TopSellingCategoryChartItem::fromJson(const QJsonObject& json) {
    TopSellingCategoryChartItem item;
    item.categoryName = ModelJson::textFormOr(json, "categoryName"_L1, QString());
    // An income that cannot be read becomes 0 and its category stays in the list.
    item.income = ModelJson::wholeNumber(json.value("income"_L1)).value_or(0);
    return item;
}

QJsonObject TopSellingCategoryChartItem::toJson() const {
    return {{u"categoryName"_s, categoryName}, {u"income"_s, income}};
}

TopSellingCategoryData TopSellingCategoryData::fromJson(const QJsonObject& json) {
    TopSellingCategoryData d;
    d.periodLabel = ModelJson::textFormOr(json, "periodLabel"_L1, QString());
    d.month = ModelJson::textFormOr(json, "month"_L1, QString());
    for (const QJsonObject& item : ModelJson::objectList(json, "chartData"_L1, "top categories"_L1))
        d.chartData.append(TopSellingCategoryChartItem::fromJson(item));
    return d;
}

// The list is written even when empty, as [].
QJsonObject TopSellingCategoryData::toJson() const {
    QJsonArray items;
    for (const TopSellingCategoryChartItem& item : chartData) items.append(item.toJson());
    return {{u"periodLabel"_s, periodLabel}, {u"month"_s, month}, {u"chartData"_s, items}};
}

TopSellingCategoryResponse TopSellingCategoryResponse::fromJson(const QJsonObject& json) {
    TopSellingCategoryResponse r;
    // Without "data" the labels come out empty and the chart has no entries.
    r.data = TopSellingCategoryData::fromJson(
        ModelJson::objectOrEmpty(json, "data"_L1, "top categories answer"_L1));
    return r;
}

// Only "data" is written, wrapped so that fromJson can read the result again.
QJsonObject TopSellingCategoryResponse::toJson() const {
    return {{u"data"_s, data.toJson()}};
}

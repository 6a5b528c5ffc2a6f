/*
 * Reads the top-products answer by unwrapping its outer object and turning each chart entry into
 * an item, and writes single items back under the same keys.
 */
#include "models/top_products_model.h"

#include "models/model_json.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Gives 0 where no whole number can be read, so 4.5 or a missing key does not fail the answer.
qint64 lenientCount(const QJsonObject& json, QLatin1StringView key) {
    return ModelJson::wholeNumber(json.value(key)).value_or(0);
}
}  // namespace

TopProductChartItem TopProductChartItem::fromJson(const QJsonObject& json) {
    TopProductChartItem item;
    item.productName = ModelJson::textFormOr(json, "productName"_L1, QString());
    item.unitSold = lenientCount(json, "unitSold"_L1);
    item.salesValue = ModelJson::numberOrZero(json, "salesValue"_L1, "top product"_L1);
    item.stockLevel = lenientCount(json, "stockLevel"_L1);
    item.minLevel = lenientCount(json, "minLevel"_L1);
    return item;
}

QJsonObject TopProductChartItem::toJson() const {
    return {{u"productName"_s, productName},
            {u"unitSold"_s, unitSold},
            {u"salesValue"_s, salesValue},
            {u"stockLevel"_s, stockLevel},
            {u"minLevel"_s, minLevel}};
}

TopProductsResponse TopProductsResponse::fromJson(const QJsonObject& json) {
    // A missing "data" becomes an empty object, which has no "chartData" either, so the result is
    // an empty list without a special case.
    const QJsonObject data = ModelJson::objectOrEmpty(json, "data"_L1, "top products answer"_L1);
    TopProductsResponse r;
    for (const QJsonObject& item :
         ModelJson::objectList(data, "chartData"_L1, "top products answer"_L1))
        r.chartData.append(TopProductChartItem::fromJson(item));
    return r;
}

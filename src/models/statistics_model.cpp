/*
 * Builds the statistics answer from five sections, each with its own fromJson and toJson, and
 * Statistics at the end joins them under their section keys. Daily and overall sales share one
 * pair of templates, so a change there affects both. Money is handled in two ways: sales totals go
 * through textFormOr with "0" as the fallback, while the financial figures become doubles.
 */
#include "models/statistics_model.h"

#include "models/model_json.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// A number, or a text holding a decimal number; 0 for anything else.
double lenientDecimal(const QJsonObject& json, QLatin1StringView key) {
    // The fallback hides the difference between a real zero and an unreadable figure: a text such
    // as "12.5" gives 12.5, while "abc" or a missing key gives 0, and toJson then writes a plain
    // 0.
    return JsonRead::number(json.value(key)).value_or(0.0);
}

// Today's and all-time sales have the same two fields.
template <class T>
T readSales(const QJsonObject& json, QLatin1StringView record) {
    // T needs members with exactly these two names. It appears only in the return type, so callers
    // must name it, whereas salesJson deduces it from its argument.
    T s;
    s.totalAmountSold = ModelJson::textFormOr(json, "totalAmountSold"_L1, u"0"_s);
    s.totalTransactions = ModelJson::wholeNumberOrZero(json, "totalTransactions"_L1, record);
    return s;
}

template <class T>
QJsonObject salesJson(const T& s) {
    return {{u"totalAmountSold"_s, s.totalAmountSold},
            {u"totalTransactions"_s, s.totalTransactions}};
}
}  // namespace

DailyStats DailyStats::fromJson(const QJsonObject& json) {
    return readSales<DailyStats>(json, "daily statistics"_L1);
}
QJsonObject DailyStats::toJson() const {
    return salesJson(*this);
}

OverallStats OverallStats::fromJson(const QJsonObject& json) {
    return readSales<OverallStats>(json, "overall statistics"_L1);
}
QJsonObject OverallStats::toJson() const {
    return salesJson(*this);
}

ProductStats ProductStats::fromJson(const QJsonObject& json) {
    constexpr auto record = "product statistics"_L1;
    ProductStats s;
    s.totalProducts = ModelJson::wholeNumberOrZero(json, "totalProducts"_L1, record);
    s.lowStockCount = ModelJson::wholeNumberOrZero(json, "lowStockCount"_L1, record);
    s.outOfStockCount = ModelJson::wholeNumberOrZero(json, "outOfStockCount"_L1, record);
    return s;
}

QJsonObject ProductStats::toJson() const {
    return {{u"totalProducts"_s, totalProducts},
            {u"lowStockCount"_s, lowStockCount},
            {u"outOfStockCount"_s, outOfStockCount}};
}

// No record label is needed, since a bad figure here becomes 0 through lenientDecimal and so
// doesn't stop the other sections from being read.
FinancialStats FinancialStats::fromJson(const QJsonObject& json) {
    FinancialStats s;
    s.totalRevenue = lenientDecimal(json, "totalRevenue"_L1);
    s.totalProfit = lenientDecimal(json, "totalProfit"_L1);
    return s;
}

QJsonObject FinancialStats::toJson() const {
    return {{u"totalRevenue"_s, totalRevenue}, {u"totalProfit"_s, totalProfit}};
}

TopProduct TopProduct::fromJson(const QJsonObject& json) {
    constexpr auto record = "top product"_L1;
    TopProduct p;
    p.id = ModelJson::wholeNumberOrZero(json, "id"_L1, record);
    p.name = ModelJson::requireText(json, "name"_L1, record);
    // The amount sold is kept in text form, with "0" when there is none to take, while the id
    // beside it must be a whole number.
    p.totalSold = ModelJson::textFormOr(json, "totalSold"_L1, u"0"_s);
    p.image = ModelJson::requireText(json, "image"_L1, record);
    return p;
}

QJsonObject TopProduct::toJson() const {
    return {{u"id"_s, id}, {u"name"_s, name}, {u"totalSold"_s, totalSold}, {u"image"_s, image}};
}

// Each section is cut out as an object first and then read by its own type, so an empty section
// still gets that type's fallbacks, such as "0" for totalAmountSold. If any step throws, the local
// result is dropped and the caller never sees a half-filled one.
Statistics Statistics::fromJson(const QJsonObject& json) {
    constexpr auto record = "statistics answer"_L1;
    Statistics s;
    s.daily = DailyStats::fromJson(ModelJson::objectOrEmpty(json, "daily"_L1, record));
    s.overall = OverallStats::fromJson(ModelJson::objectOrEmpty(json, "overall"_L1, record));
    s.products = ProductStats::fromJson(ModelJson::objectOrEmpty(json, "products"_L1, record));
    s.financial = FinancialStats::fromJson(ModelJson::objectOrEmpty(json, "financial"_L1, record));
    s.topProduct = TopProduct::fromJson(ModelJson::objectOrEmpty(json, "topProduct"_L1, record));
    return s;
}

// The section keys must match those in fromJson; the fields inside are left to each section's own
// toJson.
QJsonObject Statistics::toJson() const {
    return {{u"daily"_s, daily.toJson()},
            {u"overall"_s, overall.toJson()},
            {u"products"_s, products.toJson()},
            {u"financial"_s, financial.toJson()},
            {u"topProduct"_s, topProduct.toJson()}};
}

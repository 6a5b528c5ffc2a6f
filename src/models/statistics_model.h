#pragma once

#include <QJsonObject>
#include <QString>

// The answer of GET "/api/statistics": five records, each read from the object under its key.
// A record whose key is missing or null takes its defaults; a record under its key that is not
// an object, or a field of the wrong type, makes the whole answer unreadable (AppError).
//
// Field rules: counts must be whole JSON numbers (15 and 15.0 read as 15; a text does not);
// names and images must be texts; amounts sold are kept in the text form of whatever was sent;
// the money totals are read leniently as decimals (a number or a text holding one; else 0).

// Today's sales.
struct DailyStats {
    QString totalAmountSold = QStringLiteral("0");
    qint64 totalTransactions = 0;

    static DailyStats fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

// All-time sales.
struct OverallStats {
    QString totalAmountSold = QStringLiteral("0");
    qint64 totalTransactions = 0;

    static OverallStats fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct ProductStats {
    qint64 totalProducts = 0;
    qint64 lowStockCount = 0;
    qint64 outOfStockCount = 0;

    static ProductStats fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct FinancialStats {
    double totalRevenue = 0;
    double totalProfit = 0;

    static FinancialStats fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

// The best-selling product.
struct TopProduct {
    qint64 id = 0;
    QString name;
    QString totalSold = QStringLiteral("0");
    QString image;

    static TopProduct fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

struct Statistics {
    DailyStats daily;
    OverallStats overall;
    ProductStats products;
    FinancialStats financial;
    TopProduct topProduct;

    static Statistics fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

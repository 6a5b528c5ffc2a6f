#pragma once

#include "models/category_icon.h"
#include "models/category_status.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A product category of the business, as the category pages show it.
struct ProductCategory {
    static inline const QString kNoDescription = QStringLiteral("—");

    QString id = QStringLiteral("0");  // "0" when the server sent none
    QString name;
    QString description = kNoDescription;  // "—" when the server sent none or a blank one
    int productCount = 0;
    CategoryStatus status = CategoryStatus::active;
    QString dateCreated = QStringLiteral("-");  // "MM/DD/YYYY", the server's text when not a date
    std::optional<QString> lastUpdated;
    std::optional<CategoryIcon> icon;

    // Lenient, except that a "products" list holding a product that fails to read throws
    // AppError (the product's own strict rules).
    static ProductCategory fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const ProductCategory&) const = default;

private:
    static CategoryStatus _parseStatus(const QJsonValue& value);
    static QString _formatIsoToMdY(const QString& text);
};

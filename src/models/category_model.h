#pragma once

#include "models/category_icon.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A product category as the inventory's category filter reads it.
struct CategoryModel {
    QString id;
    QString name;
    QString description;
    int productsCount = 0;
    // Whenever the server sends an icon code point, the generic Material "category" glyph.
    std::optional<CategoryIcon> icon;

    // Strict for "name" and "description" (texts) and "iconCodePoint" (a whole JSON number):
    // another type throws AppError.
    static CategoryModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // "Category(id: 4, name: Snacks, icon: 59574)"; "icon: null" without one.
    QString toString() const;

    bool operator==(const CategoryModel&) const = default;
};

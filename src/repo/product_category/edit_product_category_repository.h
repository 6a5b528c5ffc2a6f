#pragma once

#include "models/product_category.h"

#include <QString>

#include <optional>

#include <QCoroTask>
#include <QObject>

// Changes a category: PUT "/api/updateCategory/<id>".
class EditProductCategoryRepository : public QObject {
    Q_OBJECT
public:
    explicit EditProductCategoryRepository(QObject* parent = nullptr) : QObject(parent) {}

    // The updated category; an answer (200/201) that describes none leaves the outcome unknown.
    QCoro::Task<std::optional<ProductCategory>> updateCategory(
        QString categoryId, QString name, QString description,
        std::optional<CategoryIcon> icon = std::nullopt) const;
};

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

    // The updated category, or none when the answer (200/201) describes none that can be read.
    QCoro::Task<std::optional<ProductCategory>> updateCategory(
        QString categoryId, QString name, QString description,
        std::optional<CategoryIcon> icon = std::nullopt) const;
};

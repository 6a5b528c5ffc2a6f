#pragma once

#include "models/product_category.h"

#include <QString>

#include <optional>

#include <QCoroTask>
#include <QObject>

// Creates a category: POST "/api/createCategory".
class CreateCategoryRepository : public QObject {
    Q_OBJECT
public:
    explicit CreateCategoryRepository(QObject* parent = nullptr) : QObject(parent) {}

    // The name and description are sent trimmed, a blank description as null. The created
    // category; an answer (200/201) that describes none leaves the outcome unknown.
    QCoro::Task<std::optional<ProductCategory>> createCategory(
        QString name, QString description, std::optional<CategoryIcon> icon = std::nullopt) const;
};

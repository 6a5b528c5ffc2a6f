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

    // The name and description are sent trimmed, a blank description as null.
    QCoro::Task<ProductCategory> createCategory(QString name, QString description,
                                                std::optional<CategoryIcon> icon = std::nullopt) const;
};

#pragma once

#include "models/product_category.h"

#include <QList>

#include <QCoroTask>
#include <QObject>

// All categories of the business, active and inactive: GET "/api/category".
class ProductCategoryRepository : public QObject {
    Q_OBJECT
public:
    explicit ProductCategoryRepository(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<QList<ProductCategory>> fetchCategories() const;
};

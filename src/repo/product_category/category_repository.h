#pragma once

#include "models/category_model.h"

#include <QList>

#include <QCoroTask>
#include <QObject>

// The categories for the inventory's category filter: GET "/api/category", read as CategoryModel.
class CategoryRepository : public QObject {
    Q_OBJECT
public:
    explicit CategoryRepository(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<QList<CategoryModel>> loadCategories() const;
};

#pragma once

#include "models/category_status.h"
#include "models/product_category.h"

#include <QString>

#include <QCoroTask>
#include <QObject>

// Sets a category active or inactive: PUT "/api/toggleCategoryStatus/<id>".
class ToggleCategoryStatusRepository : public QObject {
    Q_OBJECT
public:
    explicit ToggleCategoryStatusRepository(QObject* parent = nullptr) : QObject(parent) {}

    // The updated category; an answer (200/201) that describes none leaves the outcome unknown.
    QCoro::Task<std::optional<ProductCategory>> setStatus(QString categoryId,
                                                          CategoryStatus status) const;
};

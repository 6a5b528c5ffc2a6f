#pragma once

#include "models/category_detail_result.h"

#include <QString>

#include <QCoroTask>
#include <QObject>

// One category with its products: GET "/api/category/<id>".
class ProductCategoryDetailRepository : public QObject {
    Q_OBJECT
public:
    explicit ProductCategoryDetailRepository(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<CategoryDetailResult> fetchCategoryDetail(QString categoryId) const;
};

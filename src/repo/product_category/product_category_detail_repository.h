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

    // GET "/api/category/<id>". Fails with RecordGone when the server no longer holds it (404).
    QCoro::Task<CategoryDetailResult> fetchCategoryDetail(QString categoryId) const;
};

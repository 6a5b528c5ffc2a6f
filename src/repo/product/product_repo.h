#pragma once

#include "models/product.h"

#include <QList>

#include <QCoroTask>
#include <QObject>

// The product list as the point of sale reads it: GET "/api/products".
class ProductRepo : public QObject {
    Q_OBJECT
public:
    explicit ProductRepo(QObject* parent = nullptr) : QObject(parent) {}

    // All products of the business, in the server's order. Fails with "User not authenticated"
    // before sending without a token; with the answer's "message", else "Failed to fetch
    // products", unless the answer is 200/201 with "status" "success" and a "data" list.
    QCoro::Task<QList<Product>> fetchProducts() const;

    // The call itself, shared with AddProductRepository::getAllProducts.
    static QCoro::Task<QList<Product>> getAllProducts();
};

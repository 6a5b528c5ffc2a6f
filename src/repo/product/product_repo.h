#pragma once

#include "models/product.h"
#include "models/top_products_model.h"

#include <QList>

#include <QCoroTask>
#include <QObject>

// The product list as the point of sale reads it (GET "/api/products") and the dashboard's best
// sellers (GET "/api/statistics/top-products").
class ProductRepo : public QObject {
    Q_OBJECT
public:
    explicit ProductRepo(QObject* parent = nullptr) : QObject(parent) {}

    // All products of the business, in the server's order. Fails with "User not authenticated"
    // before sending without a token; with the answer's "message", else "Failed to fetch
    // products", unless the answer is 200/201 with "status" "success" and a "data" list.
    QCoro::Task<QList<Product>> fetchProducts() const;

    // The best-selling products. Fails with "User not authenticated" before sending without a
    // token. The body must be a JSON object whatever the status (MalformedResponse). Success is
    // 200 or 201 with "status" "success" and a "data" value; any other answer fails with its
    // "message", else "Failed to fetch top products". A value of the wrong type fails with
    // UnreadableAnswer.
    QCoro::Task<TopProductsResponse> fetchTopProducts() const;

    // The call itself, shared with AddProductRepository::getAllProducts.
    static QCoro::Task<QList<Product>> getAllProducts();
};

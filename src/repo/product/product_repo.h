#pragma once

#include "models/product.h"
#include "models/product_catalogue.h"
#include "models/top_products_model.h"

#include <QList>

#include <QCoroTask>
#include <QObject>

// The product list of the business (GET "/api/products"), the one way both the point of sale and
// the inventory load it, and the dashboard's best sellers (GET "/api/statistics/top-products").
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

    // Whether a load may be served by one already on its way.
    enum class Sharing {
        JoinRunning,
        // Only a request sent now: a load on its way may have been answered before a write
        // whose answer was lost reached the server, and its figures would not show that write.
        SendNew,
    };

    // The same list with the index that searches it. A call made while a load for the same
    // session and server is on its way, with no change sent to the server since that load
    // started, waits for it instead of sending another request (unless SendNew). The answer is
    // read and the list and its index are built on a worker thread; the caller gets them on its
    // own thread.
    static QCoro::Task<ProductCatalogue::Ref> loadCatalogue(Sharing sharing = Sharing::JoinRunning);
};

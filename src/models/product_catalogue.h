#pragma once

#include "models/product.h"
#include "models/product_index.h"

#include <QList>
#include <QThreadPool>

#include <memory>
#include <utility>

// One product list as it was loaded, with the index that searches it. Never changed once made:
// the controllers that show it share it.
struct ProductCatalogue {
    using Ref = std::shared_ptr<const ProductCatalogue>;

    QList<Product> products;
    ProductIndex index;

    // Builds the index (worth doing on a worker thread for long lists).
    static Ref make(QList<Product> products);
};

// Lets go of `value` on a worker thread: freeing a list of many thousand products takes the
// thread that does it several milliseconds. Meant for values that are shared read-only.
template <class T>
void releaseOnWorker(T&& value) {
    QThreadPool::globalInstance()->start([kept = std::forward<T>(value)]() mutable { kept = {}; });
}

#pragma once

#include "models/product.h"
#include "models/product_category.h"

#include <QList>

// A category read with its products, in the server's order.
struct CategoryDetailResult {
    ProductCategory category;
    QList<Product> products;
};

/*
 * Builds a shared catalogue, indexing the products before the move empties the list.
 */
#include "models/product_catalogue.h"

ProductCatalogue::Ref ProductCatalogue::make(QList<Product> products) {
    auto catalogue = std::make_shared<ProductCatalogue>();
    catalogue->index = ProductIndex(products);
    catalogue->products = std::move(products);
    return catalogue;
}

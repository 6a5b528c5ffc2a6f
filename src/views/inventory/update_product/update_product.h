#pragma once

#include "custom/layout/layout.h"
#include "models/product.h"

#include <optional>

// The page of "/inventory/update_product": sets the stock quantity of the product given as the
// route argument.
class UpdateProduct : public Layout {
    Q_OBJECT
public:
    // Reads the product from the current route's arguments.
    explicit UpdateProduct(QWidget* parent = nullptr);
    explicit UpdateProduct(std::optional<Product> product, QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"
#include "models/product.h"

#include <optional>

// The page of "/inventory/edit_product": the product form in edit mode for the product given as
// the route argument.
class EditProduct : public Layout {
    Q_OBJECT
public:
    // Reads the product from the current route's arguments.
    explicit EditProduct(QWidget* parent = nullptr);
    explicit EditProduct(std::optional<Product> product, QWidget* parent = nullptr);
};

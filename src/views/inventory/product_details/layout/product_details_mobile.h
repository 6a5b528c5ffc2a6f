#pragma once

#include "views/inventory/product_details/layout/product_details_view.h"

// The narrow product details: a top bar with a back arrow to the inventory, and one card with
// the picture, the name, the buttons and the fields one per line.
class ProductDetailsMobile : public ProductDetailsView {
    Q_OBJECT
public:
    explicit ProductDetailsMobile(QWidget* parent = nullptr);
};

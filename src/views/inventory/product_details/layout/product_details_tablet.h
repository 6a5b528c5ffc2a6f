#pragma once

#include "views/inventory/product_details/layout/product_details_view.h"

// The product details from 700 to 1100 wide: a top bar "Product Details" with the drawer, the
// breadcrumb, and the picture card beside the details card from 900 wide, above it below.
class ProductDetailsTablet : public ProductDetailsView {
    Q_OBJECT
public:
    explicit ProductDetailsTablet(QWidget* parent = nullptr);
};

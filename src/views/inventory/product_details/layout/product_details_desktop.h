#pragma once

#include "views/inventory/product_details/layout/product_details_view.h"

// The wide product details: the drawer and the header around a breadcrumb and a white panel
// holding the picture card (300 wide) beside the details card.
class ProductDetailsDesktop : public ProductDetailsView {
    Q_OBJECT
public:
    explicit ProductDetailsDesktop(QWidget* parent = nullptr);
};

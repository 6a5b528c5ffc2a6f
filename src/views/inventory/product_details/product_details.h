#pragma once

#include "custom/layout/layout.h"

// The page of "/inventory/product_details": the mobile, tablet or desktop details by width.
class ProductDetails : public Layout {
    Q_OBJECT
public:
    explicit ProductDetails(QWidget* parent = nullptr);
};

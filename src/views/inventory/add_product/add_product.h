#pragma once

#include "custom/layout/layout.h"

// The page of "/inventory/add_product": the product form in add mode.
class AddProduct : public Layout {
    Q_OBJECT
public:
    explicit AddProduct(QWidget* parent = nullptr);
};

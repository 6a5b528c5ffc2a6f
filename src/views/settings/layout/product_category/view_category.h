#pragma once

#include "custom/layout/layout.h"
#include "models/product_category.h"

// The view-category page for one category: the mobile, tablet or desktop body by the width
// available. It gives no result.
class ViewCategory : public Layout {
    Q_OBJECT
public:
    explicit ViewCategory(const ProductCategory& category, QWidget* parent = nullptr);
};

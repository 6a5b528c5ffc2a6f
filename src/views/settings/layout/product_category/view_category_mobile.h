#pragma once

#include "views/settings/layout/product_category/category_view_body.h"

// The view-category page of narrow windows: the product table scrolls sideways in a 640 strip.
class ViewCategoryMobile : public CategoryViewBody {
    Q_OBJECT
public:
    explicit ViewCategoryMobile(const ProductCategory& category, QWidget* parent = nullptr);
};

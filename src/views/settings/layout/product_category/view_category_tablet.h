#pragma once

#include "views/settings/layout/product_category/category_view_body.h"

// The view-category page of medium windows: a wider card, the name on one line, no description.
class ViewCategoryTablet : public CategoryViewBody {
    Q_OBJECT
public:
    explicit ViewCategoryTablet(const ProductCategory& category, QWidget* parent = nullptr);
};

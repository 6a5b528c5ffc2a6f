#pragma once

#include "views/settings/layout/product_category/category_view_body.h"

// The view-category page of wide windows: a card up to 820 wide, the name wrapping when long.
class ViewCategoryDesktop : public CategoryViewBody {
    Q_OBJECT
public:
    explicit ViewCategoryDesktop(const ProductCategory& category, QWidget* parent = nullptr);
};

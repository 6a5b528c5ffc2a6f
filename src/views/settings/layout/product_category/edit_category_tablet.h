#pragma once

#include "views/settings/layout/product_category/category_form.h"

// The edit-category form of medium windows: the card narrows with the window and stacks name
// and icon when it gets too narrow for both.
class EditCategoryTablet : public CategoryForm {
    Q_OBJECT
public:
    explicit EditCategoryTablet(const ProductCategory& category, QWidget* parent = nullptr);
};

#pragma once

#include "views/settings/layout/product_category/category_form.h"

// The edit-category form of wide windows: a 640-wide card, name and icon side by side.
class EditCategoryDesktop : public CategoryForm {
    Q_OBJECT
public:
    explicit EditCategoryDesktop(const ProductCategory& category, QWidget* parent = nullptr);
};

#pragma once

#include "views/settings/layout/product_category/category_form.h"

// The edit-category form of narrow windows: the card fills the width, fields stacked.
class EditCategoryMobile : public CategoryForm {
    Q_OBJECT
public:
    explicit EditCategoryMobile(const ProductCategory& category, QWidget* parent = nullptr);
};

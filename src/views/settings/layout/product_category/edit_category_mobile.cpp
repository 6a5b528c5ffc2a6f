/*
 * Runs the shared category form in its mobile editing kind.
 */
#include "views/settings/layout/product_category/edit_category_mobile.h"

EditCategoryMobile::EditCategoryMobile(const ProductCategory& category, QWidget* parent) : CategoryForm(Kind::EditMobile, category, parent) {}

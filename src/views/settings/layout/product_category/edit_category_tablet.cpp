/*
 * Runs the shared category form in its tablet editing kind.
 */
#include "views/settings/layout/product_category/edit_category_tablet.h"

EditCategoryTablet::EditCategoryTablet(const ProductCategory& category, QWidget* parent) : CategoryForm(Kind::EditTablet, category, parent) {}

/*
 * Runs the shared category form in its desktop editing kind.
 */
#include "views/settings/layout/product_category/edit_category_desktop.h"

EditCategoryDesktop::EditCategoryDesktop(const ProductCategory& category, QWidget* parent) : CategoryForm(Kind::EditDesktop, category, parent) {}

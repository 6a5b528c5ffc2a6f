/*
 * Runs the shared view body in its mobile kind.
 */
#include "views/settings/layout/product_category/view_category_mobile.h"

ViewCategoryMobile::ViewCategoryMobile(const ProductCategory& category, QWidget* parent) : CategoryViewBody(Kind::Mobile, category, parent) {}

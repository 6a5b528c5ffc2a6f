/*
 * Runs the shared view body in its tablet kind.
 */
#include "views/settings/layout/product_category/view_category_tablet.h"

ViewCategoryTablet::ViewCategoryTablet(const ProductCategory& category, QWidget* parent) : CategoryViewBody(Kind::Tablet, category, parent) {}

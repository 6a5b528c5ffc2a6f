/*
 * Runs the shared view body in its desktop kind.
 */
#include "views/settings/layout/product_category/view_category_desktop.h"

ViewCategoryDesktop::ViewCategoryDesktop(const ProductCategory& category, QWidget* parent) : CategoryViewBody(Kind::Desktop, category, parent) {}

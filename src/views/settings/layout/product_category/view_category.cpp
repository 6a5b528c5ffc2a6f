/*
 * Hands the width-switching base three ways to build the read-only body for one category.
 */
#include "views/settings/layout/product_category/view_category.h"

#include "views/settings/layout/product_category/view_category_desktop.h"
#include "views/settings/layout/product_category/view_category_mobile.h"
#include "views/settings/layout/product_category/view_category_tablet.h"

// Each factory holds its own copy of the category, so it doesn't depend on the constructor's
// reference staying valid.
ViewCategory::ViewCategory(const ProductCategory& category, QWidget* parent)
    : Layout([category] { return new ViewCategoryMobile(category); },
             [category] { return new ViewCategoryTablet(category); },
             [category] { return new ViewCategoryDesktop(category); }, parent) {
    setObjectName(QStringLiteral("viewCategory"));
}

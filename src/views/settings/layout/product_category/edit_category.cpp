/*
 * Hands the width-switching base three ways to build the editing form for one category.
 */
#include "views/settings/layout/product_category/edit_category.h"

#include "views/settings/layout/product_category/edit_category_desktop.h"
#include "views/settings/layout/product_category/edit_category_mobile.h"
#include "views/settings/layout/product_category/edit_category_tablet.h"

// The lambdas capture the category by value, so a factory may run after the caller's object has
// gone.
EditCategory::EditCategory(const ProductCategory& category, QWidget* parent)
    : Layout([category] { return new EditCategoryMobile(category); },
             [category] { return new EditCategoryTablet(category); },
             [category] { return new EditCategoryDesktop(category); }, parent) {
    setObjectName(QStringLiteral("editCategory"));
}

/*
 * Constructs the category form as AddDesktop with an empty optional.
 */
#include "views/settings/layout/product_category/add_category_desktop.h"

AddCategoryDesktop::AddCategoryDesktop(QWidget* parent) : CategoryForm(Kind::AddDesktop, std::nullopt, parent) {}

#pragma once

#include "views/settings/layout/product_category/category_tab.h"

// The category tab of medium windows: the table keeps 1100 of width and scrolls sideways.
class ProductCategoryTabTablet : public CategoryTab {
    Q_OBJECT
public:
    explicit ProductCategoryTabTablet(QWidget* parent = nullptr) : CategoryTab(Kind::Tablet, parent) {}
};

#pragma once

#include "views/settings/layout/product_category/category_tab.h"

// The category tab of narrow windows: the table keeps 1100 of width and scrolls sideways.
class ProductCategoryTabMobile : public CategoryTab {
    Q_OBJECT
public:
    explicit ProductCategoryTabMobile(QWidget* parent = nullptr) : CategoryTab(Kind::Mobile, parent) {}
};

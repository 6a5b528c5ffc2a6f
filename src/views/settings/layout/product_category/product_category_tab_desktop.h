#pragma once

#include "views/settings/layout/product_category/category_tab.h"

// The category tab of wide windows: the table takes the card's width.
class ProductCategoryTabDesktop : public CategoryTab {
    Q_OBJECT
public:
    explicit ProductCategoryTabDesktop(QWidget* parent = nullptr) : CategoryTab(Kind::Desktop, parent) {}
};

#pragma once

#include "custom/layout/layout.h"
#include "models/product_category.h"

// The edit-category page for one category: the mobile, tablet or desktop form by the width
// available, each started from the category's stored values. It closes with true after a
// successful save and false after "Back".
class EditCategory : public Layout {
    Q_OBJECT
public:
    explicit EditCategory(const ProductCategory& category, QWidget* parent = nullptr);
};

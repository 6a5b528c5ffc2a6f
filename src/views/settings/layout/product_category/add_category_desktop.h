#pragma once

#include "views/settings/layout/product_category/category_form.h"

// The add-category page, one layout for every width: a 640-wide card.
class AddCategoryDesktop : public CategoryForm {
    Q_OBJECT
public:
    explicit AddCategoryDesktop(QWidget* parent = nullptr);
};

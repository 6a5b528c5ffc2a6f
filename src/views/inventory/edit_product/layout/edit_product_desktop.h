/*
 * Declares the wide edit layout, which supplies only the page body to the shared edit base.
 */
#pragma once

#include "views/inventory/edit_product/layout/edit_product_layout.h"

class EditProductDesktop : public EditProductLayout {
    Q_OBJECT
public:
    explicit EditProductDesktop(std::optional<Product> product, QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
};

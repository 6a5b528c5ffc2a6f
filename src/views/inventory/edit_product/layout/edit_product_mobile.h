/*
 * Declares the narrow edit layout, which supplies only the page body to the shared edit base.
 */
#pragma once

#include "views/inventory/edit_product/layout/edit_product_layout.h"

class EditProductMobile : public EditProductLayout {
    Q_OBJECT
public:
    explicit EditProductMobile(std::optional<Product> product, QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
};

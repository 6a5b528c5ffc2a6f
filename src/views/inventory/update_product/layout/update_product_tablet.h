/*
 * Declares the tablet layout, which supplies the page body and the loading step to
 * ProductFormLayout.
 */
#pragma once

#include "models/product.h"
#include "views/inventory/add_product/widgets/product_form_layout.h"

#include <optional>

class UpdateProductTablet : public ProductFormLayout {
    Q_OBJECT
public:
    explicit UpdateProductTablet(std::optional<Product> product, QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
    void onStart(AddProductController* controller, bool afterBuild) override;

private:
    /* Own copy; when empty, buildBody() shows a message and onStart() loads nothing. */
    std::optional<Product> m_product;
};

#pragma once

#include "controllers/inventory/add_product_controller.h"
#include "models/product.h"
#include "views/inventory/add_product/widgets/product_form_layout.h"

#include <optional>

// Base of the edit layouts. It keeps the product the page was opened with and, at each start,
// loads it into the form unless the form is already editing it (so that what was typed stays
// when the page is shown again).
class EditProductLayout : public ProductFormLayout {
protected:
    explicit EditProductLayout(std::optional<Product> product, QWidget* parent = nullptr)
        : ProductFormLayout(parent), m_product(std::move(product)) {}

    bool hasProduct() const { return m_product.has_value(); }

    void onStart(AddProductController* controller, bool /*afterBuild*/) override {
        if (!m_product) return;
        if (controller->editingProductId() != m_product->id) controller->loadForEdit(*m_product);
    }

private:
    std::optional<Product> m_product;
};

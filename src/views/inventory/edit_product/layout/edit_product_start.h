#pragma once

#include "controllers/inventory/add_product_controller.h"

#include <optional>

// The start of every edit layout: loads the product into the form unless the form is already
// editing it (so that what was typed stays when the page is shown again).
inline void startEditing(AddProductController* controller, const std::optional<Product>& product) {
    if (!product) return;
    if (controller->editingProductId() != product->id) controller->loadForEdit(*product);
}

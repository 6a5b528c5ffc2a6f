/*
 * Puts the product form in edit mode on screen. The product comes from the route argument, or
 * straight from the caller, and goes to whichever width layout is built.
 */
#include "views/inventory/edit_product/edit_product.h"

#include "platform/widgets/navigator.h"
#include "views/inventory/edit_product/layout/edit_product_desktop.h"
#include "views/inventory/edit_product/layout/edit_product_mobile.h"
#include "views/inventory/edit_product/layout/edit_product_tablet.h"

namespace {
std::optional<Product> editedProductArgument() {
    const QVariant argument = Navigator::instance().arguments();
    // The stored type must be exactly Product. A missing argument or another type gives nullopt,
    // which the layouts answer with a message.
    if (argument.metaType() != QMetaType::fromType<Product>()) return std::nullopt;
    return argument.value<Product>();
}
}  // namespace

EditProduct::EditProduct(QWidget* parent)
    : EditProduct(editedProductArgument(), parent) {}

// Each factory holds its own copy of the product, so a layout built later still has it.
EditProduct::EditProduct(std::optional<Product> product, QWidget* parent)
    : Layout([product] { return new EditProductMobile(product); }, [product] { return new EditProductTablet(product); },
             [product] { return new EditProductDesktop(product); }, parent) {
    setObjectName(QStringLiteral("editProduct"));
}

/*
 * Takes the product from the route's argument and hands it to whichever width layout gets created.
 * The argument is read once, at construction, so later navigation doesn't change the product.
 */
#include "views/inventory/update_product/update_product.h"

#include "platform/widgets/navigator.h"
#include "views/inventory/update_product/layout/update_product_desktop.h"
#include "views/inventory/update_product/layout/update_product_mobile.h"
#include "views/inventory/update_product/layout/update_product_tablet.h"

namespace {
std::optional<Product> stockProductArgument() {
    const QVariant argument = Navigator::instance().arguments();
    // Demands exactly a Product. Without this check value<Product>() would turn an id text or a
    // missing argument into a default-constructed product that looks like a real one.
    if (argument.metaType() != QMetaType::fromType<Product>()) return std::nullopt;
    return argument.value<Product>();
}
}  // namespace

UpdateProduct::UpdateProduct(QWidget* parent) : UpdateProduct(stockProductArgument(), parent) {}

UpdateProduct::UpdateProduct(std::optional<Product> product, QWidget* parent)
    : Layout([product] { return new UpdateProductMobile(product); }, [product] { return new UpdateProductTablet(product); },
             [product] { return new UpdateProductDesktop(product); }, parent) {
    setObjectName(QStringLiteral("updateProduct"));
}

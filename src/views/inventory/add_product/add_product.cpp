/*
 * Gives the Layout base three factories, in the order mobile, tablet, desktop, each making a new
 * add form when it is called.
 */
#include "views/inventory/add_product/add_product.h"

#include "views/inventory/add_product/layout/add_product_desktop.h"
#include "views/inventory/add_product/layout/add_product_mobile.h"
#include "views/inventory/add_product/layout/add_product_tablet.h"

AddProduct::AddProduct(QWidget* parent)
    : Layout([] { return new AddProductMobile(); }, [] { return new AddProductTablet(); },
             [] { return new AddProductDesktop(); }, parent) {
    setObjectName(QStringLiteral("addProduct"));
}

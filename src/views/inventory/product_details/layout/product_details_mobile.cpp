/*
 * Selects the mobile arrangement of the shared product details and names it.
 */
#include "views/inventory/product_details/layout/product_details_mobile.h"

ProductDetailsMobile::ProductDetailsMobile(QWidget* parent) : ProductDetailsView(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("productDetailsMobile"));
}

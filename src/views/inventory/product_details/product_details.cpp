/*
 * Passes Layout three factories in the order mobile, tablet, desktop; each creates its view
 * without a parent, and only when it is called.
 */
#include "views/inventory/product_details/product_details.h"

#include "views/inventory/product_details/layout/product_details_desktop.h"
#include "views/inventory/product_details/layout/product_details_mobile.h"
#include "views/inventory/product_details/layout/product_details_tablet.h"

ProductDetails::ProductDetails(QWidget* parent)
    : Layout([] { return new ProductDetailsMobile; }, [] { return new ProductDetailsTablet; },
             [] { return new ProductDetailsDesktop; }, parent) {
    setObjectName(QStringLiteral("productDetailsPage"));
}

/*
 * Selects the tablet arrangement of the shared product details and names it.
 */
#include "views/inventory/product_details/layout/product_details_tablet.h"

ProductDetailsTablet::ProductDetailsTablet(QWidget* parent) : ProductDetailsView(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("productDetailsTablet"));
}

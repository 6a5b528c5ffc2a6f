/*
 * Selects the desktop arrangement of the shared product details and names it.
 */
#include "views/inventory/product_details/layout/product_details_desktop.h"

ProductDetailsDesktop::ProductDetailsDesktop(QWidget* parent) : ProductDetailsView(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("productDetailsDesktop"));
}

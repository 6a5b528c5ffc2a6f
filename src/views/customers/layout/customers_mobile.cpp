/*
 * Passes Kind::Mobile to the shared layout, which does all the building.
 */
#include "views/customers/layout/customers_mobile.h"

CustomersMobile::CustomersMobile(QWidget* parent) : CustomersLayout(Kind::Mobile, parent) {
    setObjectName(QStringLiteral("customersMobile"));
}

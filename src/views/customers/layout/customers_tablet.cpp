/*
 * Passes Kind::Tablet to the shared layout, which does all the building.
 */
#include "views/customers/layout/customers_tablet.h"

CustomersTablet::CustomersTablet(QWidget* parent) : CustomersLayout(Kind::Tablet, parent) {
    setObjectName(QStringLiteral("customersTablet"));
}

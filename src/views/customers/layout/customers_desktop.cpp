/*
 * Passes Kind::Desktop to the shared layout, which does all the building.
 */
#include "views/customers/layout/customers_desktop.h"

CustomersDesktop::CustomersDesktop(QWidget* parent) : CustomersLayout(Kind::Desktop, parent) {
    setObjectName(QStringLiteral("customersDesktop"));
}

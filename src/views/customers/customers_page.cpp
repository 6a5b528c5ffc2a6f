/*
 * Hands the base class three factories, in the order mobile, tablet, desktop, each returning a new
 * customers layout without a parent.
 */
#include "views/customers/customers_page.h"

#include "views/customers/layout/customers_desktop.h"
#include "views/customers/layout/customers_mobile.h"
#include "views/customers/layout/customers_tablet.h"

CustomersPage::CustomersPage(QWidget* parent)
    : Layout([] { return new CustomersMobile; }, [] { return new CustomersTablet; },
             [] { return new CustomersDesktop; }, parent) {
    setObjectName(QStringLiteral("customersPage"));
}

/*
 * Declares the customers layout whose kind is fixed to Tablet.
 */
#pragma once

#include "views/customers/layout/customers_layout.h"

class CustomersTablet : public CustomersLayout {
    Q_OBJECT
public:
    explicit CustomersTablet(QWidget* parent = nullptr);
};

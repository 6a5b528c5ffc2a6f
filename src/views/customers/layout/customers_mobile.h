/*
 * Declares the customers layout whose kind is fixed to Mobile.
 */
#pragma once

#include "views/customers/layout/customers_layout.h"

class CustomersMobile : public CustomersLayout {
    Q_OBJECT
public:
    explicit CustomersMobile(QWidget* parent = nullptr);
};

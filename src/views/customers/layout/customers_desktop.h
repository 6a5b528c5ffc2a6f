/*
 * Declares the customers layout whose kind is fixed to Desktop.
 */
#pragma once

#include "views/customers/layout/customers_layout.h"

class CustomersDesktop : public CustomersLayout {
    Q_OBJECT
public:
    explicit CustomersDesktop(QWidget* parent = nullptr);
};

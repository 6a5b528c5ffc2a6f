#pragma once

#include "custom/layout/layout.h"

// The page of "/invoice/addinvoice": the form that creates an invoice.
class Addinvoice : public Layout {
    Q_OBJECT
public:
    explicit Addinvoice(QWidget* parent = nullptr);
};

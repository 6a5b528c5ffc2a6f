#pragma once

#include "custom/layout/layout.h"

// The page of "/invoicepage": the invoice list in its mobile, tablet and desktop layouts.
class Invoicepage : public Layout {
    Q_OBJECT
public:
    explicit Invoicepage(QWidget* parent = nullptr);
};

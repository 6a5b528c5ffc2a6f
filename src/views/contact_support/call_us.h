#pragma once

#include "custom/layout/layout.h"

// The call-us page ("/call-us", or opened from the support hub): the support phone number.
// Its mobile, tablet or desktop variant by width.
class CallUs : public Layout {
    Q_OBJECT
public:
    explicit CallUs(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The e-mail-us page ("/email_us", or opened from the support hub): the support address and
// the e-mail draft to it.
// Its mobile, tablet or desktop variant by width.
class EmailUs : public Layout {
    Q_OBJECT
public:
    explicit EmailUs(QWidget* parent = nullptr);
};

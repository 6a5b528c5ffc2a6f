#pragma once

#include "custom/layout/layout.h"

// The about page ("/about", or opened from the support hub): links to the terms and the privacy
// policy.
// Its mobile, tablet or desktop variant by width.
class About : public Layout {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
};

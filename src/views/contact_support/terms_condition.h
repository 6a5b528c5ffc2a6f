#pragma once

#include "custom/layout/layout.h"

// The terms and conditions ("/terms_condtion", or opened from the about page).
// Its mobile, tablet or desktop variant by width.
class TermsCondition : public Layout {
    Q_OBJECT
public:
    explicit TermsCondition(QWidget* parent = nullptr);
};

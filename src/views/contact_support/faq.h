#pragma once

#include "custom/layout/layout.h"

// The FAQ page ("/faq", or opened from the support hub): the questions with one answer open.
// Its mobile, tablet or desktop variant by width.
class Faq : public Layout {
    Q_OBJECT
public:
    explicit Faq(QWidget* parent = nullptr);
};

#pragma once

#include "custom/layout/layout.h"

// The privacy policy ("/privacy_policy", or opened from the about page).
// Its mobile, tablet or desktop variant by width.
class PrivacyPolicy : public Layout {
    Q_OBJECT
public:
    explicit PrivacyPolicy(QWidget* parent = nullptr);
};

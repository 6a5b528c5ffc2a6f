#pragma once

#include "custom/layout/layout.h"

// The support hub of "/contact_support": the mobile, tablet or desktop hub by width.
class ContactSupport : public Layout {
    Q_OBJECT
public:
    explicit ContactSupport(QWidget* parent = nullptr);
};

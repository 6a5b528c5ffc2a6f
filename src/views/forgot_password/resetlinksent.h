#pragma once

#include "custom/layout/layout.h"

// The reset-link-sent page, route "/resetLinkSent".
class Resetlinksent : public Layout {
    Q_OBJECT
public:
    explicit Resetlinksent(QWidget* parent = nullptr);
};

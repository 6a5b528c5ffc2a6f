/*
 * Fixes the shared about layout to its tablet form, nothing more.
 */
#pragma once

#include "views/contact_support/layouts/about_layout.h"

class AboutTablet : public AboutLayout {
    Q_OBJECT
public:
    explicit AboutTablet(QWidget* parent = nullptr);
};

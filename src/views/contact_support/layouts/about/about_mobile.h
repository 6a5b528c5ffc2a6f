/*
 * Fixes the shared about layout to its mobile form, nothing more.
 */
#pragma once

#include "views/contact_support/layouts/about_layout.h"

class AboutMobile : public AboutLayout {
    Q_OBJECT
public:
    explicit AboutMobile(QWidget* parent = nullptr);
};

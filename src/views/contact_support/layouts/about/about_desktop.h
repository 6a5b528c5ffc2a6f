/*
 * Fixes the shared about layout to its desktop form, nothing more.
 */
#pragma once

#include "views/contact_support/layouts/about_layout.h"

class AboutDesktop : public AboutLayout {
    Q_OBJECT
public:
    explicit AboutDesktop(QWidget* parent = nullptr);
};

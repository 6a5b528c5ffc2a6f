/*
 * Fixes the shared contact layout to mobile; the .cpp picks Email.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class EmailUsMobile : public ContactPageLayout {
    Q_OBJECT
public:
    explicit EmailUsMobile(QWidget* parent = nullptr);
};

/*
 * Fixes the shared contact layout to mobile; the .cpp picks Call.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class CallUsMobile : public ContactPageLayout {
    Q_OBJECT
public:
    explicit CallUsMobile(QWidget* parent = nullptr);
};

/*
 * Fixes the shared contact layout to tablet; the .cpp picks Email.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class EmailUsTablet : public ContactPageLayout {
    Q_OBJECT
public:
    explicit EmailUsTablet(QWidget* parent = nullptr);
};

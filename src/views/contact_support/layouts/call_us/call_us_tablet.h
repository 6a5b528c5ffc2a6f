/*
 * Fixes the shared contact layout to tablet; the .cpp picks Call.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class CallUsTablet : public ContactPageLayout {
    Q_OBJECT
public:
    explicit CallUsTablet(QWidget* parent = nullptr);
};

/*
 * Fixes the shared contact layout to desktop; the .cpp picks Call.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class CallUsDesktop : public ContactPageLayout {
    Q_OBJECT
public:
    explicit CallUsDesktop(QWidget* parent = nullptr);
};

/*
 * Fixes the shared contact layout to desktop; the .cpp picks Email.
 */
#pragma once

#include "views/contact_support/layouts/contact_page_layout.h"

class EmailUsDesktop : public ContactPageLayout {
    Q_OBJECT
public:
    explicit EmailUsDesktop(QWidget* parent = nullptr);
};

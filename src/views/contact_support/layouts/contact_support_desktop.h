/*
 * Fixes the shared support hub layout to its desktop form only.
 */
#pragma once

#include "views/contact_support/layouts/contact_support_layout.h"

class ContactSupportDesktop : public ContactSupportLayout {
    Q_OBJECT
public:
    explicit ContactSupportDesktop(QWidget* parent = nullptr);
};

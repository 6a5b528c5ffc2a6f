/*
 * Fixes the shared support hub layout to its tablet form only.
 */
#pragma once

#include "views/contact_support/layouts/contact_support_layout.h"

class ContactSupportTablet : public ContactSupportLayout {
    Q_OBJECT
public:
    explicit ContactSupportTablet(QWidget* parent = nullptr);
};

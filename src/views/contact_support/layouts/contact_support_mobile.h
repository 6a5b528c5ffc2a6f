/*
 * Fixes the shared support hub layout to its mobile form only.
 */
#pragma once

#include "views/contact_support/layouts/contact_support_layout.h"

class ContactSupportMobile : public ContactSupportLayout {
    Q_OBJECT
public:
    explicit ContactSupportMobile(QWidget* parent = nullptr);
};

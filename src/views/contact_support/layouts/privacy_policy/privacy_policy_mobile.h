/*
 * Gives the mobile privacy page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class PrivacyPolicyMobile : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit PrivacyPolicyMobile(QWidget* parent = nullptr);
};

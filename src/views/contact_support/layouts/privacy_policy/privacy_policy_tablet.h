/*
 * Gives the tablet privacy page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class PrivacyPolicyTablet : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit PrivacyPolicyTablet(QWidget* parent = nullptr);
};

/*
 * Gives the desktop privacy page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class PrivacyPolicyDesktop : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit PrivacyPolicyDesktop(QWidget* parent = nullptr);
};

/*
 * Gives the mobile terms page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class TermsConditionMobile : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit TermsConditionMobile(QWidget* parent = nullptr);
};

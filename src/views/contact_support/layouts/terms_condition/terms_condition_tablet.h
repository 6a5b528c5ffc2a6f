/*
 * Gives the tablet terms page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class TermsConditionTablet : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit TermsConditionTablet(QWidget* parent = nullptr);
};

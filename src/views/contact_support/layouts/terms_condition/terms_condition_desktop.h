/*
 * Gives the desktop terms page a type of its own.
 */
#pragma once

#include "views/contact_support/layouts/document_page_layout.h"

class TermsConditionDesktop : public DocumentPageLayout {
    Q_OBJECT
public:
    explicit TermsConditionDesktop(QWidget* parent = nullptr);
};

/*
 * Sets up the shared DocumentPageLayout with the terms document in its mobile variant, under its
 * own object name.
 */
#include "views/contact_support/layouts/terms_condition/terms_condition_mobile.h"

TermsConditionMobile::TermsConditionMobile(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Terms, SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("termsConditionMobile"));
}

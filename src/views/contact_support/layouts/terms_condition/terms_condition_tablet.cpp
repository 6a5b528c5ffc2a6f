/*
 * Sets up the shared DocumentPageLayout with the terms document in its tablet variant, under its
 * own object name.
 */
#include "views/contact_support/layouts/terms_condition/terms_condition_tablet.h"

TermsConditionTablet::TermsConditionTablet(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Terms, SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("termsConditionTablet"));
}

/*
 * Sets up the shared DocumentPageLayout with the terms document in its desktop variant, under its
 * own object name.
 */
#include "views/contact_support/layouts/terms_condition/terms_condition_desktop.h"

TermsConditionDesktop::TermsConditionDesktop(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Terms, SupportKit::Variant::Desktop,
                         parent) {
    setObjectName(QStringLiteral("termsConditionDesktop"));
}

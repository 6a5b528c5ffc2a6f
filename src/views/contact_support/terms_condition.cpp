/*
 * Hands Layout three functions, in the order mobile, tablet, desktop, each of which makes its
 * terms page without a parent when Layout calls it.
 */
#include "views/contact_support/terms_condition.h"

#include "views/contact_support/layouts/terms_condition/terms_condition_desktop.h"
#include "views/contact_support/layouts/terms_condition/terms_condition_mobile.h"
#include "views/contact_support/layouts/terms_condition/terms_condition_tablet.h"

TermsCondition::TermsCondition(QWidget* parent)
    : Layout([] { return new TermsConditionMobile; }, [] { return new TermsConditionTablet; },
             [] { return new TermsConditionDesktop; }, parent) {
    setObjectName(QStringLiteral("termsConditionPage"));
}

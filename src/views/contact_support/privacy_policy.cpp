/*
 * Hands Layout three functions, in the order mobile, tablet, desktop, each of which makes its
 * privacy page without a parent when Layout calls it.
 */
#include "views/contact_support/privacy_policy.h"

#include "views/contact_support/layouts/privacy_policy/privacy_policy_desktop.h"
#include "views/contact_support/layouts/privacy_policy/privacy_policy_mobile.h"
#include "views/contact_support/layouts/privacy_policy/privacy_policy_tablet.h"

PrivacyPolicy::PrivacyPolicy(QWidget* parent)
    : Layout([] { return new PrivacyPolicyMobile; }, [] { return new PrivacyPolicyTablet; },
             [] { return new PrivacyPolicyDesktop; }, parent) {
    setObjectName(QStringLiteral("privacyPolicyPage"));
}

/*
 * Sets up the shared DocumentPageLayout with the privacy document in its mobile variant, under its
 * own object name.
 */
#include "views/contact_support/layouts/privacy_policy/privacy_policy_mobile.h"

PrivacyPolicyMobile::PrivacyPolicyMobile(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Privacy, SupportKit::Variant::Mobile,
                         parent) {
    setObjectName(QStringLiteral("privacyPolicyMobile"));
}

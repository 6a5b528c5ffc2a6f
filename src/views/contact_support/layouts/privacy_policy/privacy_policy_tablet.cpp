/*
 * Sets up the shared DocumentPageLayout with the privacy document in its tablet variant, under its
 * own object name.
 */
#include "views/contact_support/layouts/privacy_policy/privacy_policy_tablet.h"

PrivacyPolicyTablet::PrivacyPolicyTablet(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Privacy, SupportKit::Variant::Tablet,
                         parent) {
    setObjectName(QStringLiteral("privacyPolicyTablet"));
}

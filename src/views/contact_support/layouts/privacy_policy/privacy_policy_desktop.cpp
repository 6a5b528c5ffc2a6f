/*
 * Sets up the shared DocumentPageLayout with the privacy document in its desktop variant, under
 * its own object name.
 */
#include "views/contact_support/layouts/privacy_policy/privacy_policy_desktop.h"

PrivacyPolicyDesktop::PrivacyPolicyDesktop(QWidget* parent)
    : DocumentPageLayout(DocumentPageLayout::Document::Privacy, SupportKit::Variant::Desktop,
                         parent) {
    setObjectName(QStringLiteral("privacyPolicyDesktop"));
}

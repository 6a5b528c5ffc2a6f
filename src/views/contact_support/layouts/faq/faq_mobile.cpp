/*
 * Builds the shared FAQ layout in its mobile variant under its own object name.
 */
#include "views/contact_support/layouts/faq/faq_mobile.h"

FaqMobile::FaqMobile(QWidget* parent) : FaqLayout(SupportKit::Variant::Mobile, parent) {
    setObjectName(QStringLiteral("faqMobile"));
}

/*
 * Builds the shared FAQ layout in its tablet variant under its own object name.
 */
#include "views/contact_support/layouts/faq/faq_tablet.h"

FaqTablet::FaqTablet(QWidget* parent) : FaqLayout(SupportKit::Variant::Tablet, parent) {
    setObjectName(QStringLiteral("faqTablet"));
}

/*
 * Supplies Layout with one factory per FAQ variant, so each call makes a new widget and shares
 * nothing through the lambda.
 */
#include "views/contact_support/faq.h"

#include "views/contact_support/layouts/faq/faq_desktop.h"
#include "views/contact_support/layouts/faq/faq_mobile.h"
#include "views/contact_support/layouts/faq/faq_tablet.h"

Faq::Faq(QWidget* parent)
    : Layout([] { return new FaqMobile; }, [] { return new FaqTablet; },
             [] { return new FaqDesktop; }, parent) {
    setObjectName(QStringLiteral("faqPage"));
}
